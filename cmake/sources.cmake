# tidyfold_sources(VAR dir [EXCLUDE regex]): every .cpp under dir, re-globbed at build time.
function(tidyfold_sources var dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT files)
    set(files ${CMAKE_CURRENT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# tidyfold_reflected_units(library): the library's files that register types (a line starting
# with TIDYFOLD_REFLECT_CLASS, _RECORD or _ENUM) each get a unit name and define an anchor
# (platform/object/reflect.h); a generated file of the library calls every anchor, and programs
# that link the library are made to keep that file, so the registering files stay in without
# keeping whole archives. The other files of the library may not register types.
function(tidyfold_reflected_units library)
  get_target_property(sources ${library} SOURCES)
  set(declarations "")
  set(calls "")
  foreach(source ${sources})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(STRINGS ${source} registers REGEX "^TIDYFOLD_REFLECT_(CLASS|RECORD|ENUM)\\(" LIMIT_COUNT 1)
    if(registers)
      file(RELATIVE_PATH unit ${CMAKE_CURRENT_SOURCE_DIR} ${source})
      string(MAKE_C_IDENTIFIER "${unit}" unit)
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS TIDYFOLD_REFLECT_UNIT=${unit})
      string(APPEND declarations "void tidyfold_reflected_${unit}();\n")
      string(APPEND calls "    tidyfold_reflected_${unit}();\n")
    else()
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS TIDYFOLD_REFLECT_LISTED=0)
    endif()
  endforeach()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/reflected_${library}.cpp)
  file(CONFIGURE OUTPUT ${list_file} @ONLY CONTENT
"// Made by cmake (tidyfold_reflected_units): the files of ${library} that register types.
extern \"C\" {
${declarations}
void tidyfold_reflected_library_${library}() {
${calls}}
}
")
  target_sources(${library} PRIVATE ${list_file})
  target_link_options(${library} INTERFACE "LINKER:--undefined=tidyfold_reflected_library_${library}")
endfunction()

# Links a program against the engine, toolkit and game.
function(tidyfold_link_all target)
  target_link_libraries(${target} PRIVATE autoplay game kestrix platform tidyfold_source_assets)
endfunction()
