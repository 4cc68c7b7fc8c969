# The engine and the toolkit as a package for another game. `cmake --install` puts their static
# libraries, headers, a CMake config and a pkg-config file for each under the prefix beside the
# game; find_package(Tidyfold 1.0 CONFIG) then gives
#   Tidyfold::engine   the engine (platform/), headless: frame loop, objects, scenes, storage ...
#   Tidyfold::kestrix  the toolkit (kestrix/), on the engine
# with what a program needs to use them (C++20, -fno-rtti, the include folder, Boost and
# nlohmann's JSON) and none of the project's warnings. The in-tree names (platform, kestrix) stay
# the targets' names here; the aliases let the tree's own programs use the package's names too.
# The window and GL renderer (platform_desktop) and the OpenAL backend are not in the package yet.
include(CMakePackageConfigHelpers)

set(TIDYFOLD_PACKAGE_LIBRARIES platform kestrix)
set_target_properties(platform PROPERTIES EXPORT_NAME engine OUTPUT_NAME tidyfold_engine)
set_target_properties(kestrix PROPERTIES EXPORT_NAME kestrix OUTPUT_NAME tidyfold_kestrix)
add_library(Tidyfold::engine ALIAS platform)
add_library(Tidyfold::kestrix ALIAS kestrix)

set(TIDYFOLD_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tidyfold)
set(TIDYFOLD_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/tidyfold)

install(TARGETS ${TIDYFOLD_PACKAGE_LIBRARIES} EXPORT TidyfoldTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# The headers of the code in the libraries: not those of the window, GL, OpenAL and browser code.
foreach(folder platform kestrix)
  install(DIRECTORY ${folder}/ DESTINATION ${TIDYFOLD_INCLUDE_DIR}/${folder} COMPONENT development
          FILES_MATCHING PATTERN "*.h"
          PATTERN "backend/desktop" EXCLUDE PATTERN "backend/web" EXCLUDE
          PATTERN "render/gl" EXCLUDE PATTERN "audio/openal" EXCLUDE)
endforeach()
install(EXPORT TidyfoldTargets NAMESPACE Tidyfold:: DESTINATION ${TIDYFOLD_CMAKE_DIR} COMPONENT development)

configure_package_config_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/package/TidyfoldConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/package/TidyfoldConfig.cmake INSTALL_DESTINATION ${TIDYFOLD_CMAKE_DIR})
# 1.x serves a request for 1.0 and up; 2.0 will not (CHANGELOG.md).
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/package/TidyfoldConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/TidyfoldConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/package/TidyfoldConfigVersion.cmake
        DESTINATION ${TIDYFOLD_CMAKE_DIR} COMPONENT development)

# pkg-config: tidyfold-engine and tidyfold-kestrix (which requires the engine). The libraries are
# static; the --undefined options keep their type-registering files in the program, as the
# CMake targets do (tidyfold_reflected_units in cmake/sources.cmake).
# The files find the prefix from where they lie, so that an install with --prefix or DESTDIR works.
file(RELATIVE_PATH TIDYFOLD_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" TIDYFOLD_PC_TO_PREFIX "${TIDYFOLD_PC_TO_PREFIX}")
foreach(pc engine kestrix)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/package/tidyfold-${pc}.pc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/package/tidyfold-${pc}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/tidyfold-${pc}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
endforeach()
install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tidyfold)
