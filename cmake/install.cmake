# `make install` and the Debian package. The pristine disk goes read-only
# under PREFIX/lib/lexikant, the package's own files; the commands in
# PREFIX/bin give each user a private copy of it to work in, under the user's
# data folder (~/.local/share/lexikant). No prefix puts the disk there, so no
# install and no uninstall can reach a user's words, not even with
# PREFIX=~/.local.
include(GNUInstallDirs)
set(LEXIKANT_DISK_INSTALL_DIR lib/lexikant)
set(read_only OWNER_READ GROUP_READ WORLD_READ)
set(read_only_program ${read_only} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)

# The record the uninstall works from: every file this install writes, with
# DESTDIR in its path. It is written before the first file is copied, so that
# an uninstall after an install killed halfway still removes what is there.
# The list comes from the same install run into a scratch folder first. CMake's
# own manifest leaves DESTDIR out and is rewritten by the package build too,
# which would point the uninstall at files a package owns; the package build
# leaves this record alone.
set(LEXIKANT_INSTALL_RECORD ${CMAKE_BINARY_DIR}/lexikant_installed_files.txt)
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\" MATCHES \"/_CPack_Packages/\" AND NOT DEFINED ENV{LEXIKANT_LISTING_INSTALL})
    string(RANDOM LENGTH 12 scratch)
    set(scratch \"/tmp/lexikant-install-list-\${scratch}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env DESTDIR=\${scratch} LEXIKANT_LISTING_INSTALL=1
                            \"${CMAKE_COMMAND}\" --install \"${CMAKE_BINARY_DIR}\" --prefix \"\${CMAKE_INSTALL_PREFIX}\"
                    OUTPUT_QUIET RESULT_VARIABLE listed)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE \"\${scratch}\" \"\${scratch}/*\")
    file(REMOVE_RECURSE \"\${scratch}\")
    if(NOT listed EQUAL 0 OR NOT files)
      message(FATAL_ERROR \"The list of files to install could not be made (\${listed}).\")
    endif()
    list(SORT files)
    set(record \"\")
    foreach(file \${files})
      string(APPEND record \"\$ENV{DESTDIR}/\${file}\\n\")
    endforeach()
    file(WRITE \"${LEXIKANT_INSTALL_RECORD}.new\" \"\${record}\")
    file(RENAME \"${LEXIKANT_INSTALL_RECORD}.new\" \"${LEXIKANT_INSTALL_RECORD}\")
  endif()
")

# The disk is always exactly what ships, so it is installed as it stands.
install(DIRECTORY ${LEXIKANT_DISK_DIR}/ DESTINATION ${LEXIKANT_DISK_INSTALL_DIR}
        FILE_PERMISSIONS ${read_only} PATTERN "*.EXE" EXCLUDE)
install(DIRECTORY ${LEXIKANT_DISK_DIR}/ DESTINATION ${LEXIKANT_DISK_INSTALL_DIR}
        FILE_PERMISSIONS ${read_only_program} FILES_MATCHING PATTERN "*.EXE")
# The starter lists live beside the disk, which stays exactly what ships.
install(DIRECTORY ${LEXIKANT_STARTER_DIR}/ DESTINATION ${LEXIKANT_DISK_INSTALL_DIR}/sprachen FILE_PERMISSIONS ${read_only})

install(TARGETS lexikant_command lexikant_install_command vokabel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Manual pages and the changelog go compressed, as man and Debian expect;
# -n keeps the build's time out of the bytes.
set(compressed_dir ${CMAKE_BINARY_DIR}/compressed)
configure_file(data/debian/changelog.in ${compressed_dir}/changelog @ONLY)
set(compressed_files)
foreach(source data/man/lexikant.1 data/man/lexikant-install.1 data/man/vokabel.1 ${compressed_dir}/changelog)
  get_filename_component(name ${source} NAME)
  get_filename_component(source ${source} ABSOLUTE)
  add_custom_command(OUTPUT ${compressed_dir}/${name}.gz
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${compressed_dir}/${name}.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed_files ${compressed_dir}/${name}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_files})
install(FILES ${compressed_dir}/lexikant.1.gz ${compressed_dir}/lexikant-install.1.gz ${compressed_dir}/vokabel.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${compressed_dir}/changelog.gz data/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexikant)
install(FILES data/desktop/lexikant.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
get_property(png_icon GLOBAL PROPERTY LEXIKANT_PNG_ICON)
install(FILES ${png_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORD=${LEXIKANT_INSTALL_RECORD}
          -P ${CMAKE_CURRENT_LIST_DIR}/uninstall.cmake
  COMMENT "Removing the installed files"
  VERBATIM)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexikant)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vokabeltrainer für das Terminal")
# Lines of at most 80 characters, as Debian asks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Lexikant übt Vokabeln (Fremdwort und deutsche Übersetzung) auf einem\n"
    "Textbildschirm von 80 x 25 Zeichen: lernen, abfragen mit Bewertung, suchen,\n"
    "eigene Vokabeln anfügen, Listen drucken. Mitgeliefert werden 1069 Vokabeln\n"
    "Englisch-Deutsch und Anfangslisten weiterer Sprachen; jeder Benutzer erhält\n"
    "mit dem Befehl lexikant seine eigene Vokabeldatei in\n"
    "~/.local/share/lexikant.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lexikant <lexikant@localhost.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
# Only `lexikant --sprechen` uses it, and it brings a sound stack along:
# offered, not installed by default.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "espeak-ng")
# The programs in /usr/bin are stripped; the disk's programs already are, and
# are stamped after stripping (cmake/disk.cmake), so the trainer's check of
# its own file still holds: the package's strip touches only the targets of
# install(TARGETS), never the disk.
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_permissions.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Versioned dependencies: from dpkg-shlibdeps where it is, else at least the
# versions this build was linked against.
find_program(LEXIKANT_SHLIBDEPS dpkg-shlibdeps)
if(LEXIKANT_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(depends)
  foreach(package libc6 libstdc++6 libgcc-s1 libexpat1)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package} OUTPUT_VARIABLE version ERROR_QUIET)
    string(REGEX REPLACE "[-+~].*" "" version "${version}")
    if(version)
      list(APPEND depends "${package} (>= ${version})")
    else()
      list(APPEND depends ${package})
    endif()
  endforeach()
  list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()
include(CPack)
