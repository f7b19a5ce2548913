# `make install` and the Debian package. The pristine disk goes read-only
# under PREFIX/share/lexikant; the commands in PREFIX/bin give each user a
# private copy of it to work in.
include(GNUInstallDirs)
set(LEXIKANT_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/lexikant)
set(read_only OWNER_READ GROUP_READ WORLD_READ)
set(read_only_program ${read_only} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)

# The disk is always exactly what ships, so it is installed as it stands.
# Nothing is stripped: the trainer checks its own program file against the
# stamp the build put on it.
install(DIRECTORY ${LEXIKANT_DISK_DIR}/ DESTINATION ${LEXIKANT_SHARE_DIR}
        FILE_PERMISSIONS ${read_only} PATTERN "*.EXE" EXCLUDE)
install(DIRECTORY ${LEXIKANT_DISK_DIR}/ DESTINATION ${LEXIKANT_SHARE_DIR}
        FILE_PERMISSIONS ${read_only_program} FILES_MATCHING PATTERN "*.EXE")
# The starter lists live beside the disk, which stays exactly what ships.
install(DIRECTORY ${LEXIKANT_STARTER_DIR}/ DESTINATION ${LEXIKANT_SHARE_DIR}/sprachen FILE_PERMISSIONS ${read_only})

install(TARGETS lexikant_command lexikant_install_command vokabel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/man/lexikant.1 data/man/lexikant-install.1 data/man/vokabel.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/desktop/lexikant.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
get_property(png_icon GLOBAL PROPERTY LEXIKANT_PNG_ICON)
install(FILES ${png_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

# The record the uninstall works from: every file this install wrote, with
# DESTDIR in its path. CMake's own manifest leaves DESTDIR out and is
# rewritten by the package build too, which would point the uninstall at
# files a package owns; the package build leaves this record alone. This
# rule comes last, when the list of installed files is complete.
set(LEXIKANT_INSTALL_RECORD ${CMAKE_BINARY_DIR}/lexikant_installed_files.txt)
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\" MATCHES \"/_CPack_Packages/\")
    set(record \"\")
    foreach(file \${CMAKE_INSTALL_MANIFEST_FILES})
      string(APPEND record \"\$ENV{DESTDIR}\${file}\\n\")
    endforeach()
    file(WRITE \"${LEXIKANT_INSTALL_RECORD}\" \"\${record}\")
  endif()
")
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
find_program(LEXIKANT_SHLIBDEPS dpkg-shlibdeps)
if(LEXIKANT_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
