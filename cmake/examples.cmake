# One program per file: examples/<name>.cpp -> example_<name>. The window_* examples open a
# window (or draw their --screenshot), so they are made only with the desktop backend.
file(GLOB example_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/examples/*.cpp)
set(example_names "")
foreach(file ${example_files})
  get_filename_component(name ${file} NAME_WE)
  if(name MATCHES "^window_" AND NOT TARGET platform_desktop)
    continue()
  endif()
  add_executable(example_${name} ${file})
  tidyfold_link_all(example_${name})
  if(name MATCHES "^window_")
    target_link_libraries(example_${name} PRIVATE platform_desktop)
  endif()
  list(APPEND example_names ${name})
endforeach()

# The code samples of docs/kestrix.md, one program each: every ```cpp block there is a whole
# program whose first line is "// <area>: ..." (docs_sample_<area>). They run in the tests.
set(kestrix_doc ${CMAKE_CURRENT_SOURCE_DIR}/docs/kestrix.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kestrix_doc})
file(READ ${kestrix_doc} doc_text)
set(doc_sample_names "")
while(TRUE)
  string(FIND "${doc_text}" "```cpp\n" start)
  if(start EQUAL -1)
    break()
  endif()
  math(EXPR start "${start} + 7")
  string(SUBSTRING "${doc_text}" ${start} -1 doc_text)
  string(FIND "${doc_text}" "```" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${kestrix_doc}: a ```cpp block is not closed")
  endif()
  string(SUBSTRING "${doc_text}" 0 ${end} code)
  string(SUBSTRING "${doc_text}" ${end} -1 doc_text)
  if(NOT code MATCHES "^// ([a-z]+):")
    message(FATAL_ERROR "${kestrix_doc}: a ```cpp block does not start with \"// <area>: ...\"")
  endif()
  set(sample docs_sample_${CMAKE_MATCH_1})
  if(TARGET ${sample})
    message(FATAL_ERROR "${kestrix_doc}: two samples named ${CMAKE_MATCH_1}")
  endif()
  # Written only when changed, so that a change elsewhere in the page rebuilds nothing.
  set(sample_file ${CMAKE_CURRENT_BINARY_DIR}/docs_samples/${CMAKE_MATCH_1}.cpp)
  set(written "")
  if(EXISTS ${sample_file})
    file(READ ${sample_file} written)
  endif()
  if(NOT written STREQUAL code)
    file(WRITE ${sample_file} "${code}")
  endif()
  add_executable(${sample} ${sample_file})
  tidyfold_link_all(${sample})
  list(APPEND doc_sample_names ${sample})
endwhile()

if(NOT TIDYFOLD_TESTS)
  return()
endif()

# Every example runs in the tests. A headless one runs as it is (those that write files write
# them under the build folder) and must end well; a window one draws its --screenshot, which is
# compared with its picture in examples/pictures/ (examples/check/check_picture.cmake).
set(example_out ${CMAKE_CURRENT_BINARY_DIR}/examples)
set(example_arguments_save_game ${example_out}/save_game)
set(example_arguments_game_sounds ${example_out}/game_sounds)
file(MAKE_DIRECTORY ${example_out}/game_sounds)
if(TARGET platform_desktop)
  add_executable(compare_pictures ${CMAKE_CURRENT_SOURCE_DIR}/examples/check/compare_pictures.cpp)
  target_link_libraries(compare_pictures PRIVATE tidyfold_warnings)
  target_include_directories(compare_pictures SYSTEM PRIVATE /usr/include/stb)
  # The comparison fails two different pictures of the same size (else every picture test passes).
  add_test(NAME compare_pictures_tells_pictures_apart
           COMMAND compare_pictures ${CMAKE_CURRENT_SOURCE_DIR}/examples/pictures/window_button.png
                   ${CMAKE_CURRENT_SOURCE_DIR}/examples/pictures/window_ray_pick.png)
  set_tests_properties(compare_pictures_tells_pictures_apart PROPERTIES WILL_FAIL TRUE)
endif()
foreach(name ${example_names})
  if(name MATCHES "^window_")
    set(launcher "")
    if(TIDYFOLD_XVFB_RUN)  # a display as the render tests get one, one server at a time
      set(launcher ${TIDYFOLD_XVFB_RUN} -a)
    endif()
    add_test(NAME example_${name}
             COMMAND ${launcher} ${CMAKE_COMMAND} -DEXAMPLE=$<TARGET_FILE:example_${name}>
                     -DCOMPARE=$<TARGET_FILE:compare_pictures> -DDRAWN=${example_out}/${name}.png
                     -DKEPT=${CMAKE_CURRENT_SOURCE_DIR}/examples/pictures/${name}.png -DSIZE=480x640
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/examples/check/check_picture.cmake)
    # Mesa keeps allocations to the end of the process, which the leak checker would report
    # (as in tests/platform_render/sanitizer_options.cpp).
    set_tests_properties(example_${name} PROPERTIES RESOURCE_LOCK xvfb SKIP_REGULAR_EXPRESSION "no OpenGL ES 3.0 context"
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  else()
    add_test(NAME example_${name} COMMAND example_${name} ${example_arguments_${name}})
    set_tests_properties(example_${name} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[error\\]")
  endif()
endforeach()
# A sample that writes files puts them in the system's temporary folder: here one of this build's.
file(MAKE_DIRECTORY ${example_out}/tmp)
foreach(sample ${doc_sample_names})
  add_test(NAME ${sample} COMMAND ${sample})
  set_tests_properties(${sample} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[error\\]" ENVIRONMENT "TMPDIR=${example_out}/tmp")
endforeach()
