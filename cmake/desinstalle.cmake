# cmake -DMANIFESTE=<build>/install_manifest.txt -P desinstalle.cmake: removes
# every file that the last `cmake --install` of that build tree put, as its
# manifest lists them, and says how many; folders are left, since other
# programs may share them.
if(NOT EXISTS "${MANIFESTE}")
  message(FATAL_ERROR "${MANIFESTE} is missing: nothing was installed from this build tree")
endif()
file(STRINGS "${MANIFESTE}" fichiers)
set(enleves 0)
foreach(fichier IN LISTS fichiers)
  if(IS_SYMLINK "${fichier}" OR EXISTS "${fichier}")
    file(REMOVE "${fichier}")
    if(IS_SYMLINK "${fichier}" OR EXISTS "${fichier}")
      message(FATAL_ERROR "cannot remove ${fichier}")
    endif()
    math(EXPR enleves "${enleves} + 1")
  endif()
endforeach()
message(STATUS "removed ${enleves} installed files listed in ${MANIFESTE}")
