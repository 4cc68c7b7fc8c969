# One program per file: examples/<name>.cpp -> example_<name>.
file(GLOB example_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/examples/*.cpp)
foreach(file ${example_files})
  get_filename_component(name ${file} NAME_WE)
  add_executable(example_${name} ${file})
  tidyfold_link_all(example_${name})
endforeach()
