# Address and undefined-behaviour checks for the whole tree, used by CI's
# sanitizer stage. A fault stops the program at once, so a test cannot pass
# over undefined behaviour that only printed a warning.
option(LEXIKANT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(LEXIKANT_SANITIZE)
  set(lexikant_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${lexikant_sanitize_flags})
  add_link_options(${lexikant_sanitize_flags})
endif()
