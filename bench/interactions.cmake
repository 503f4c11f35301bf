add_executable(drawlet_bench_interactions
  ${CMAKE_CURRENT_LIST_DIR}/interactions_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cairo_floor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peak_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_generator.cpp)
target_link_libraries(drawlet_bench_interactions PRIVATE panels tools cli platform_cairo io benchmark::benchmark
  PkgConfig::BENCH_CAIRO drawlet_warnings)
