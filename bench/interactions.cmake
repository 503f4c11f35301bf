add_executable(drawlet_bench_interactions
  ${CMAKE_CURRENT_LIST_DIR}/interactions_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cairo_floor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peak_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_generator.cpp)
target_link_libraries(drawlet_bench_interactions PRIVATE panels tools cli platform_cairo io benchmark::benchmark
  PkgConfig::BENCH_CAIRO drawlet_warnings)

# The longest stretch a thread of the running editor works without a pause, for the editor script.
add_executable(drawlet_ui_stalls ${CMAKE_CURRENT_LIST_DIR}/ui_stalls.cpp)
target_link_libraries(drawlet_ui_stalls PRIVATE drawlet_warnings)
