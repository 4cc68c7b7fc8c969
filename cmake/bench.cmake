# One Google Benchmark program per file: bench/<name>.cpp -> bench_<name>.
find_package(benchmark REQUIRED)
file(GLOB bench_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
foreach(file ${bench_files})
  get_filename_component(name ${file} NAME_WE)
  add_executable(bench_${name} ${file})
  tidyfold_link_all(bench_${name})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark benchmark::benchmark_main)
endforeach()
# The save files' benchmark holds the JSON path against RapidJSON (header-only: rapidjson-dev).
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/writer.h REQUIRED)
target_include_directories(bench_persistence SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIR})
# The render benchmark draws through the desktop backend's off-screen session.
if(TARGET platform_desktop)
  target_link_libraries(bench_render PRIVATE platform_desktop)
else()
  set_target_properties(bench_render PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
