# Installs the build into WORK_DIR/prefix, then builds examples/package_game against it twice,
# with CMake (find_package(Tidyfold 1.0 CONFIG)) and with pkg-config (tidyfold-kestrix), and
# runs each build twice on a data folder of its own: the second run reads the first one's record.
#   cmake -DBUILD_DIR=build/default -DSOURCE_DIR=. -DWORK_DIR=dir -DCXX=c++ [-DCXX_FLAGS=...]
#         [-DLINKER_FLAGS=...] -P check_package.cmake
# The test list includes every .cmake file here; as a script only, this one does nothing there.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD_DIR SOURCE_DIR WORK_DIR CXX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_package: ${var} is not set")
  endif()
endforeach()
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}): ${errors}")
endif()
set(game_source ${SOURCE_DIR}/examples/package_game)

# Every header the installed headers include from the engine or the toolkit is installed too.
set(include_dir ${prefix}/include/tidyfold)
file(GLOB_RECURSE headers RELATIVE ${include_dir} ${include_dir}/*.h)
if(NOT headers)
  message(FATAL_ERROR "no headers installed in ${include_dir}")
endif()
foreach(header ${headers})
  file(STRINGS ${include_dir}/${header} includes REGEX "^#include \"(platform|kestrix)/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT EXISTS ${include_dir}/${included})
      message(FATAL_ERROR "the installed ${header} includes ${included}, which is not installed")
    endif()
  endforeach()
endforeach()

# Runs the game twice on a fresh data folder and checks what it printed.
function(check_runs program data)
  foreach(run 1 2)
    execute_process(COMMAND ${program} ${data} WORKING_DIRECTORY ${WORK_DIR}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${program} failed (${result}) in run ${run}:\n${out}${err}")
    endif()
    foreach(expected "spinner: turned 378 degrees, threw 4 sparks from a pool of [23] \\(at most 3\\)"
                     "debug menu: Last Action\nDebug Panel Opened"
                     "saved run ${run} \\(most sparks 4\\) in ${data}/data.bin, [0-9]+ bytes, library PackageGame")
      if(NOT out MATCHES "${expected}")
        message(FATAL_ERROR "${program}, run ${run}: expected '${expected}' in:\n${out}${err}")
      endif()
    endforeach()
    if("${out}${err}" MATCHES "\\[error\\]")
      message(FATAL_ERROR "${program} reported errors:\n${out}${err}")
    endif()
  endforeach()
  message(STATUS "${program}:\n${out}")
endfunction()

# Each installed header compiles on its own in a program that only links the package's targets,
# with that program's warnings as errors: a game may include any of them first.
set(headers_project ${WORK_DIR}/headers)
set(units "")
foreach(header ${headers})
  string(MAKE_C_IDENTIFIER "${header}" unit)
  file(WRITE ${headers_project}/${unit}.cpp "#include \"${header}\"\n")
  list(APPEND units ${unit}.cpp)
endforeach()
file(WRITE ${headers_project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(installed_headers LANGUAGES CXX)
find_package(Tidyfold 1.0 CONFIG REQUIRED)
add_library(installed_headers OBJECT ${units})
target_link_libraries(installed_headers PRIVATE Tidyfold::kestrix)
target_compile_options(installed_headers PRIVATE -Wall -Wextra -Werror)
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${headers_project} -B ${headers_project}/build -G Ninja
                        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${headers_project}/build --parallel 4
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed headers do not each compile on their own (${result}):\n${out}${err}")
endif()

# The targets' usage requirements: -fno-rtti, which the engine is built with, and none of the
# project's warning flags.
file(GLOB targets_file ${prefix}/lib*/cmake/Tidyfold/TidyfoldTargets.cmake)
file(STRINGS "${targets_file}" options REGEX "INTERFACE_COMPILE_OPTIONS")
if(NOT options MATCHES "-fno-rtti")
  message(FATAL_ERROR "Tidyfold::engine does not pass -fno-rtti on (${targets_file}): ${options}")
endif()
if(options MATCHES "-W")
  message(FATAL_ERROR "the installed targets pass warning flags on (${targets_file}): ${options}")
endif()

# The version file takes a request for this major version and refuses the next one.
file(READ ${SOURCE_DIR}/CMakeLists.txt top)
string(REGEX MATCH "project\\(tidyfold VERSION ([0-9]+)\\.[0-9]+\\.[0-9]+" _ "${top}")
set(major "${CMAKE_MATCH_1}")
if(major STREQUAL "")
  message(FATAL_ERROR "no version in project() of ${SOURCE_DIR}/CMakeLists.txt")
endif()
math(EXPR next_major "${major} + 1")
file(WRITE ${WORK_DIR}/next-major/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.25)\nproject(next_major LANGUAGES CXX)\nfind_package(Tidyfold ${next_major}.0 CONFIG REQUIRED)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/next-major -B ${WORK_DIR}/next-major/build -G Ninja
                        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "version: ${major}\\.")
  message(FATAL_ERROR "find_package(Tidyfold ${next_major}.0) should find no package (${result}):\n${out}${err}")
endif()

# With CMake, by the build's compiler, generator and flags.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${game_source} -B ${WORK_DIR}/cmake-build -G Ninja
                        -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
                        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring package_game failed (${result}):\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-build
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building package_game failed (${result}):\n${out}${err}")
endif()
check_runs(${WORK_DIR}/cmake-build/package_game ${WORK_DIR}/data-cmake)

# With pkg-config, in one compiler command.
find_program(PKG_CONFIG pkg-config REQUIRED)
file(GLOB pc_dirs LIST_DIRECTORIES true ${prefix}/lib*/pkgconfig ${prefix}/lib*/*/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "${pc_dirs}")
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs tidyfold-kestrix
                RESULT_VARIABLE result OUTPUT_VARIABLE flags ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config tidyfold-kestrix failed (${result}) in ${pc_dirs}:\n${err}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
separate_arguments(extra UNIX_COMMAND "${CXX_FLAGS} ${LINKER_FLAGS}")
set(program ${WORK_DIR}/pkg-config-build/package_game)
file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config-build)
execute_process(COMMAND ${CXX} -O2 ${extra} -DPACKAGE_GAME_ASSETS="${game_source}/assets"
                        ${game_source}/main.cpp ${game_source}/spinner.cpp ${flags} -o ${program}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building package_game with pkg-config's flags (${flags}) failed (${result}):\n${out}${err}")
endif()
check_runs(${program} ${WORK_DIR}/data-pkg-config)
