# Removes the folders of DIR that are not one of the languages in KEEP.
file(MAKE_DIRECTORY ${DIR})
file(GLOB present RELATIVE ${DIR} ${DIR}/*)
foreach(name ${present})
  list(FIND KEEP ${name} index)
  if(index EQUAL -1)
    file(REMOVE_RECURSE ${DIR}/${name})
  endif()
endforeach()
