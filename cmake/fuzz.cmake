# libFuzzer targets: fuzz/<name>.cpp -> fuzz_<name> (needs clang; the "fuzz" preset builds the
# whole engine with its coverage instrumentation and the sanitizers). Seed corpora live in
# fuzz/corpus/<name>/; scripts/fuzz runs the targets.
add_library(fuzz_records STATIC ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_records.cpp
                                ${CMAKE_CURRENT_SOURCE_DIR}/tests/platform_storage/nrbf_vector_records.cpp)
target_link_libraries(fuzz_records PUBLIC platform)
target_include_directories(fuzz_records PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
file(GLOB fuzz_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
list(FILTER fuzz_files EXCLUDE REGEX "/fuzz_records\\.cpp$")
foreach(file ${fuzz_files})
  get_filename_component(name ${file} NAME_WE)
  add_executable(fuzz_${name} ${file})
  tidyfold_link_all(fuzz_${name})
  target_link_libraries(fuzz_${name} PRIVATE -Wl,--whole-archive fuzz_records -Wl,--no-whole-archive)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
