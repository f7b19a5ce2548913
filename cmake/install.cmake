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
install(FILES data/man/lexikant.1 data/man/lexikant-install.1 data/man/vokabel.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Lexikant übt Vokabeln (Fremdwort und deutsche Übersetzung) auf einem Textbildschirm von 80 x 25 Zeichen: "
    "lernen, abfragen mit Bewertung, suchen, eigene Vokabeln anfügen, Listen drucken. "
    "Mitgeliefert werden 1069 Vokabeln Englisch-Deutsch; jeder Benutzer erhält mit dem Befehl lexikant seine eigene Vokabeldatei.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lexikant <lexikant@localhost.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
# Only `lexikant --sprechen` uses it, and it brings a sound stack along:
# offered, not installed by default.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "espeak-ng")
find_program(LEXIKANT_SHLIBDEPS dpkg-shlibdeps)
if(LEXIKANT_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
