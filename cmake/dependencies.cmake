# The Debian libraries the engine builds on, found through the CMake configs Debian ships with
# them (cmake/TidyfoldConfig.cmake.in finds the same ones for a program built on the installed
# package). Boost is 1.81 for Boost.Describe, which came in 1.77 (Debian 12's default Boost is
# 1.74: scripts/bootstrap). Headers without a config (tweeny, stb) are read from /usr/include.
#
# The web build reads them from /usr/include as well (web/web.cmake): Emscripten's toolchain
# looks for packages in its own sysroot only.
if(NOT EMSCRIPTEN)
  find_package(Boost 1.81 CONFIG REQUIRED COMPONENTS headers)
  find_package(nlohmann_json 3.10 CONFIG REQUIRED)
  find_package(CLI11 2.0 CONFIG REQUIRED)
  # The JSON parser (header-only, in /usr/include), read only inside the engine's .cpp files: a
  # program built on the installed package does not need it.
  find_package(RapidJSON CONFIG REQUIRED)
endif()

# tidyfold_link_dependencies(library): the dependencies an engine library's headers include
# (Boost.Describe and .Mp11, nlohmann's JSON), passed on to whatever links it.
function(tidyfold_link_dependencies library)
  if(NOT EMSCRIPTEN)
    target_link_libraries(${library} PUBLIC Boost::headers nlohmann_json::nlohmann_json)
  endif()
endfunction()
