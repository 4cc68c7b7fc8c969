# One Google Benchmark program per file: bench/<name>.cpp -> bench_<name>.
find_package(benchmark REQUIRED)
file(GLOB bench_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
foreach(file ${bench_files})
  get_filename_component(name ${file} NAME_WE)
  add_executable(bench_${name} ${file})
  tidyfold_link_all(bench_${name})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark benchmark::benchmark_main)
endforeach()
