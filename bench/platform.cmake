# The screen device's primitives and the cost of composing one presented frame.
add_executable(bench_platform ${CMAKE_CURRENT_LIST_DIR}/platform_primitives.cpp)
target_link_libraries(bench_platform PRIVATE plovix_platform benchmark::benchmark)
