# A _cp literal that holds a character code page 437 lacks is refused by the
# compiler. The control compiles the same file with a valid literal, so the
# check cannot pass because of a broken command line.
set(cp_literal_check ${CMAKE_CXX_COMPILER} ${CMAKE_CXX20_STANDARD_COMPILE_OPTION} -fsyntax-only
    -I${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/pc/compile_fail/cp_literal.cpp)
add_test(NAME pc_cp_literal_refuses_missing_character COMMAND ${cp_literal_check})
set_tests_properties(pc_cp_literal_refuses_missing_character PROPERTIES WILL_FAIL TRUE)
add_test(NAME pc_cp_literal_accepts_cp437_text COMMAND ${cp_literal_check} -DLITERAL_IN_CP437)
