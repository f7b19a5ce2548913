# Fails when a file includes a header of a folder its layer may not use:
#   pc <- dos <- tui, vocab <- trainer, installer;  vocab <- learning <- trainer
# tui and vocab use dos and pc and not each other; the installer uses no
# trainer/ or vocab/ header. Tools, tests and benchmarks may use any layer.
# Run as: cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
cmake_minimum_required(VERSION 3.20)
set(allowed_pc pc)
set(allowed_dos dos pc)
set(allowed_tui tui dos pc)
set(allowed_vocab vocab dos pc)
set(allowed_learning learning vocab dos pc)
set(allowed_trainer trainer tui learning vocab dos pc)
set(allowed_installer installer tui dos pc)
set(layered_folders pc dos tui vocab learning trainer installer)

# An include names a header from the tree's root ("vocab/vocabulary.h"), or
# relative to the including file ("../vocab/vocabulary.h", "./x.h"); either
# way its folder is the first part of the path it resolves to from the root.
set(violations "")
foreach(folder ${layered_folders})
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(path ${files})
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" named "${line}")
      if(named MATCHES "^\\.\\.?/")
        get_filename_component(resolved "${SOURCE_DIR}/${folder}/${named}" ABSOLUTE)
        file(RELATIVE_PATH named ${SOURCE_DIR} ${resolved})
      endif()
      string(REGEX REPLACE "/.*" "" used "${named}")
      if(NOT used IN_LIST allowed_${folder})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
        string(APPEND violations "  ${shown}: ${line}  (${folder} may use: ${allowed_${folder}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the layer order:\n${violations}")
endif()
message(STATUS "Every include follows the layer order")
