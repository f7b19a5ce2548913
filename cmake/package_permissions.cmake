# Run by CPack on the staged package before it is packed. `make install`
# leaves the disk read-only, so that an install into the user's own prefix
# guards the shipped files against his own slips; in the package the files
# belong to root, which keeps them from every user, and Debian asks for the
# usual modes there.
file(GLOB_RECURSE disk_files "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/lexikant/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/lib/lexikant/*")
foreach(file ${disk_files})
  if(file MATCHES "\\.EXE$")
    file(CHMOD ${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                         WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
if(NOT disk_files)
  message(FATAL_ERROR "No disk in the staged package under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
