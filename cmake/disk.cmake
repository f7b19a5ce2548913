# The distribution disk: build/disk holds exactly the shipped files, under the
# names the installer's list uses. Data files are produced into build/out by
# the targets that make them; those targets register themselves with
#   set_property(GLOBAL APPEND PROPERTY LEXIKANT_DISK_TARGETS <target>)
set(LEXIKANT_OUT_DIR ${CMAKE_BINARY_DIR}/out)
set(LEXIKANT_DISK_DIR ${CMAKE_BINARY_DIR}/disk)
file(MAKE_DIRECTORY ${LEXIKANT_OUT_DIR})

set(disk_commands)
set(disk_deps)
if(TARGET lexikant)
  list(APPEND disk_commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:lexikant> ${LEXIKANT_OUT_DIR}/LEXIKANT.EXE)
  if(TARGET stamp)
    list(APPEND disk_commands COMMAND $<TARGET_FILE:stamp> ${LEXIKANT_OUT_DIR}/LEXIKANT.EXE)
    list(APPEND disk_deps stamp)
  endif()
  list(APPEND disk_deps lexikant)
endif()
if(TARGET installer)
  list(APPEND disk_commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:installer> ${LEXIKANT_OUT_DIR}/INSTALL.EXE)
  list(APPEND disk_deps installer)
endif()

add_custom_target(disk ALL
  ${disk_commands}
  COMMAND ${CMAKE_COMMAND} -DOUT_DIR=${LEXIKANT_OUT_DIR} -DDISK_DIR=${LEXIKANT_DISK_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/assemble_disk.cmake
  COMMENT "Assembling the distribution disk"
  VERBATIM)
get_property(registered GLOBAL PROPERTY LEXIKANT_DISK_TARGETS)
list(APPEND disk_deps ${registered})
if(disk_deps)
  add_dependencies(disk ${disk_deps})
endif()
