# The engine's evaluation speed, side by side with muParser on the same formulas.
find_package(muparser CONFIG QUIET)
if(NOT TARGET muparser::muparser)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)
  add_library(muparser::muparser ALIAS PkgConfig::MUPARSER)
endif()
add_executable(bench_eval ${CMAKE_CURRENT_LIST_DIR}/eval_formules.cpp)
target_link_libraries(bench_eval PRIVATE plovix_eval benchmark::benchmark muparser::muparser)
