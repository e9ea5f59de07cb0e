# Start-up, idle CPU, response and memory of the real program, measured from
# outside through the X server (bench/perf_mesures.sh runs them under Xvfb),
# and the 2-D DRAW as a whole drawing on the headless screen.
set(perf_libs plovix_shell plovix_widgets plovix_plot2d plovix_plot3d plovix_storage plovix_eval plovix_platform)

add_executable(bench_perf_trace2d ${CMAKE_CURRENT_LIST_DIR}/perf_trace2d.cpp)
target_link_libraries(bench_perf_trace2d PRIVATE ${perf_libs} benchmark::benchmark)

# The same program with polls that never sleep: the busy-polling reference.
add_executable(plovix_sans_repos ${PROJECT_SOURCE_DIR}/src/shell/main.cpp ${CMAKE_CURRENT_LIST_DIR}/perf_sans_repos.cpp)
target_link_libraries(plovix_sans_repos PRIVATE plovix_hote plovix_shell)
target_link_options(plovix_sans_repos PRIVATE -Wl,--wrap=SDL_WaitEventTimeout)

# The probe needs Xlib, its shared-memory extension, XTest and DAMAGE
# (libx11-dev, libxext-dev, libxtst-dev, libxdamage-dev); without them it is
# left out and the rest of the build goes on.
find_package(X11 QUIET)
if(X11_FOUND AND X11_Xext_FOUND AND X11_Xtst_FOUND AND X11_Xdamage_FOUND)
  add_executable(perf_sonde ${CMAKE_CURRENT_LIST_DIR}/perf_sonde.cpp)
  target_link_libraries(perf_sonde PRIVATE X11::X11 X11::Xext X11::Xtst X11::Xdamage)
else()
  message(STATUS "perf_sonde left out: install libx11-dev, libxext-dev, libxtst-dev and libxdamage-dev to build it")
endif()
