# Whole surface drawings through the headless screen, and a one-drawing
# program timed as a process against gnuplot on the same surface.
set(plot3d_libs plovix_shell plovix_widgets plovix_plot2d plovix_plot3d plovix_storage plovix_eval plovix_platform)

add_executable(bench_plot3d ${CMAKE_CURRENT_LIST_DIR}/plot3d_dessins.cpp)
target_link_libraries(bench_plot3d PRIVATE ${plot3d_libs} benchmark::benchmark)

add_executable(plot3d_rendu ${CMAKE_CURRENT_LIST_DIR}/plot3d_rendu.cpp)
target_link_libraries(plot3d_rendu PRIVATE ${plot3d_libs})

# cmake --build <dir> --target bench_plot3d_gnuplot: both as processes, and the ratio.
add_custom_target(bench_plot3d_gnuplot
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/plot3d_gnuplot.sh $<TARGET_FILE:plot3d_rendu>
  DEPENDS plot3d_rendu
  USES_TERMINAL)
