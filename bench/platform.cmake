# The screen device's primitives and the cost of composing one presented frame.
add_executable(bench_platform ${CMAKE_CURRENT_LIST_DIR}/platform_primitives.cpp)
target_link_libraries(bench_platform PRIVATE plovix_platform benchmark::benchmark)

# One frame of the window at twice and four times the size, on SDL's display-less driver.
add_executable(bench_fenetre ${CMAKE_CURRENT_LIST_DIR}/fenetre_cadres.cpp)
target_link_libraries(bench_fenetre PRIVATE plovix_hote plovix_platform benchmark::benchmark)
