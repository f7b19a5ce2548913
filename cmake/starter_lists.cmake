# The starter lists: every data/vocabulary/grundwortschatz*.tsv becomes a
# ready vocabulary file build/sprachen/LANG/VOKABEL.DAT, installed beside the
# disk (not on it) as lib/lexikant/sprachen/LANG/VOKABEL.DAT, where
# `lexikant --sprache LANG` finds it. grundwortschatz.tsv is the English
# list; every other one names its language: grundwortschatz-fr.tsv.
set(LEXIKANT_STARTER_DIR ${CMAKE_BINARY_DIR}/sprachen)
file(GLOB starter_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/vocabulary/grundwortschatz*.tsv)
set(starter_outputs)
set(starter_languages)
foreach(source ${starter_sources})
  get_filename_component(stem ${source} NAME_WE)
  if(stem STREQUAL "grundwortschatz")
    set(language en)
  elseif(stem MATCHES "^grundwortschatz-([a-z]+)$")
    set(language ${CMAKE_MATCH_1})
  else()
    message(FATAL_ERROR "${source}: a starter list is grundwortschatz-LANG.tsv, LANG in small letters")
  endif()
  set(output ${LEXIKANT_STARTER_DIR}/${language}/VOKABEL.DAT)
  # A fresh file each time, so it is exactly the list.
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LEXIKANT_STARTER_DIR}/${language}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${output}.new
    COMMAND $<TARGET_FILE:vokabel> import ${source} ${output}.new
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.new ${output}
    DEPENDS vokabel ${source}
    COMMENT "Importing the starter list ${language}"
    VERBATIM)
  list(APPEND starter_outputs ${output})
  list(APPEND starter_languages ${language})
endforeach()
# A language whose list is gone must not stay in the build and be installed.
add_custom_target(starter_lists ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${LEXIKANT_STARTER_DIR} "-DKEEP=${starter_languages}"
          -P ${CMAKE_CURRENT_LIST_DIR}/prune_starter_lists.cmake
  DEPENDS ${starter_outputs}
  VERBATIM)
