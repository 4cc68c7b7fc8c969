# One program per file: examples/<name>.cpp -> example_<name>. The window_* examples open a
# window (or draw their --screenshot), so they are made only with the desktop backend.
file(GLOB example_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/examples/*.cpp)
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
endforeach()
