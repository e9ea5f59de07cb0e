# plovix_library(<name> DEPS <targets...> [EXCLUDE <files...>]): a static library
# of every .cpp in the current folder but the excluded ones, whose headers are
# included as "<folder>/<header>".
function(plovix_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(exclu ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${exclu})
  endforeach()
  plovix_verifie_couches(${name} ${ARG_DEPS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# A library of a layer links only libraries of the layers below it, in the
# order of PLOVIX_COUCHES (lowest first), so that no link runs upwards and
# there is no cycle.
function(plovix_verifie_couches name)
  string(REGEX REPLACE "^plovix_" "" couche ${name})
  list(FIND PLOVIX_COUCHES ${couche} rang)
  foreach(dep ${ARGN})
    if(NOT dep MATCHES "^plovix_")
      continue()
    endif()
    string(REGEX REPLACE "^plovix_" "" couche_dep ${dep})
    list(FIND PLOVIX_COUCHES ${couche_dep} rang_dep)
    if(rang LESS 0 OR rang_dep LESS 0 OR NOT rang_dep LESS rang)
      message(FATAL_ERROR "${name} links ${dep}: a layer links only the layers below it (${PLOVIX_COUCHES})")
    endif()
  endforeach()
endfunction()

# plovix_optional_part(<option> <out> <packages...>): whether the optional part
# that <option> (ON, OFF or AUTO) governs is built. AUTO builds it when this is
# the top-level project and every package is found; a package is found through
# its CMake configuration, or else through pkg-config.
function(plovix_optional_part option out)
  set(value ${${option}})
  if(value STREQUAL "AUTO")
    set(value OFF)
    if(PROJECT_IS_TOP_LEVEL)
      set(value ON)
      foreach(package ${ARGN})
        find_package(${package} QUIET)
        if(NOT ${package}_FOUND)
          find_package(PkgConfig QUIET)
          if(PKG_CONFIG_FOUND)
            pkg_check_modules(pc_${package} QUIET ${package})
          endif()
          if(NOT pc_${package}_FOUND)
            set(value OFF)
          endif()
        endif()
      endforeach()
      message(STATUS "${option}=AUTO: ${value}")
    endif()
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# plovix_requiert(<package> <debian package> [find_package arguments...]): finds
# the package as find_package does, or stops configuring with the Debian
# package that brings it. A macro, so that <package>_FOUND and the package's
# variables reach the caller.
macro(plovix_requiert paquet debian)
  find_package(${paquet} ${ARGN} QUIET)
  if(NOT ${paquet}_FOUND)
    message(FATAL_ERROR "${paquet} is missing: install the Debian package ${debian} (sudo apt-get install ${debian})")
  endif()
endmacro()

# plovix_requiert_fichier(<file> <debian package>): stops configuring unless
# <file> exists, naming the Debian package that holds it.
function(plovix_requiert_fichier fichier debian)
  if(NOT EXISTS "${fichier}")
    message(FATAL_ERROR "${fichier} is missing: install the Debian package ${debian} (sudo apt-get install ${debian})")
  endif()
endfunction()

# plovix_requiert_programme(<variable> <program> <debian package>): the path of
# <program> in <variable>, or configuring stops naming the Debian package.
function(plovix_requiert_programme variable programme debian)
  find_program(${variable} ${programme})
  if(NOT ${variable})
    message(FATAL_ERROR "${programme} is missing: install the Debian package ${debian} (sudo apt-get install ${debian})")
  endif()
endfunction()

# plovix_icone_png(<size> <png>): a rule that draws the program's icon,
# data/plovix.svg, as a <size> x <size> PNG file <png>, with librsvg.
function(plovix_icone_png taille png)
  plovix_requiert_programme(PLOVIX_RSVG_CONVERT rsvg-convert librsvg2-bin)
  set(svg ${PROJECT_SOURCE_DIR}/data/plovix.svg)
  get_filename_component(dossier ${png} DIRECTORY)
  file(MAKE_DIRECTORY ${dossier})
  add_custom_command(OUTPUT ${png}
    COMMAND ${PLOVIX_RSVG_CONVERT} --width=${taille} --height=${taille} --output=${png} ${svg}
    DEPENDS ${svg} VERBATIM)
endfunction()
