# The distribution disk: build/disk holds exactly the shipped files, under the
# names the installer's list uses. Data files are produced into build/out by
# the targets that make them; those targets register themselves with
#   set_property(GLOBAL APPEND PROPERTY LEXIKANT_DISK_TARGETS <target>)
set(LEXIKANT_OUT_DIR ${CMAKE_BINARY_DIR}/out)
set(LEXIKANT_DISK_DIR ${CMAKE_BINARY_DIR}/disk)
file(MAKE_DIRECTORY ${LEXIKANT_OUT_DIR})

# The disk carries stripped programs: the debug information is most of an
# unstripped file, and the trainer reads its whole program file at every start
# to check its stamp. The debug information is kept beside the build in
# build/debug (linked from the stripped file), and the unstripped programs stay
# in the build folder, so either can be handed to a debugger. The trainer is
# stamped after stripping, since stripping changes every byte the stamp covers.
set(LEXIKANT_DEBUG_DIR ${CMAKE_BINARY_DIR}/debug)
file(MAKE_DIRECTORY ${LEXIKANT_DEBUG_DIR})
find_program(LEXIKANT_OBJCOPY NAMES objcopy HINTS ${CMAKE_OBJCOPY})

set(disk_commands)
set(disk_deps)
function(lexikant_disk_program target name)
  set(out ${LEXIKANT_OUT_DIR}/${name})
  set(debug ${LEXIKANT_DEBUG_DIR}/${name}.debug)
  if(LEXIKANT_OBJCOPY)
    list(APPEND disk_commands
      COMMAND ${LEXIKANT_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
      COMMAND ${LEXIKANT_OBJCOPY} --strip-all --add-gnu-debuglink=${debug} $<TARGET_FILE:${target}> ${out})
  else()
    list(APPEND disk_commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${out})
  endif()
  set(disk_commands ${disk_commands} PARENT_SCOPE)
endfunction()

if(TARGET lexikant)
  lexikant_disk_program(lexikant LEXIKANT.EXE)
  if(TARGET stamp)
    list(APPEND disk_commands COMMAND $<TARGET_FILE:stamp> ${LEXIKANT_OUT_DIR}/LEXIKANT.EXE)
    list(APPEND disk_deps stamp)
  endif()
  list(APPEND disk_deps lexikant)
endif()
if(TARGET installer)
  lexikant_disk_program(installer INSTALL.EXE)
  list(APPEND disk_deps installer)
endif()

# The stripped, stamped trainer is also what the lexikant command takes the
# stamp from.
set(disk_byproducts)
if(TARGET lexikant)
  set(disk_byproducts BYPRODUCTS ${LEXIKANT_OUT_DIR}/LEXIKANT.EXE)
endif()
add_custom_target(disk ALL
  ${disk_commands}
  COMMAND ${CMAKE_COMMAND} -DOUT_DIR=${LEXIKANT_OUT_DIR} -DDISK_DIR=${LEXIKANT_DISK_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/assemble_disk.cmake
  ${disk_byproducts}
  COMMENT "Assembling the distribution disk"
  VERBATIM)
get_property(registered GLOBAL PROPERTY LEXIKANT_DISK_TARGETS)
list(APPEND disk_deps ${registered})
if(disk_deps)
  add_dependencies(disk ${disk_deps})
endif()
