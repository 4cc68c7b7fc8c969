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

# Links a program against the whole engine, toolkit and game, keeping the self-registering
# components of every archive.
function(tidyfold_link_all target)
  target_link_libraries(${target} PRIVATE autoplay -Wl,--whole-archive game kestrix platform -Wl,--no-whole-archive
                        tidyfold_source_assets)
endfunction()
