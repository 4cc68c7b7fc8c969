# The assets as the web build stages them (web/stage_assets.cmake: JSON minified, fonts cut down,
# scripts left out) load without errors and play exactly as the source assets do: the bot wins
# every template with the same frames, moves and swipes on both.
#   cmake -DTIDYFOLD=path/to/tidyfold -DWORK_DIR=dir [-DPYTHON=/usr/bin/python3] -P web_assets.cmake
# Included by the test list, this file adds the test that runs it as a script.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(TIDYFOLD_STAGING_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)  # Debian's, with fontTools
  add_test(NAME e2e_web_assets
           COMMAND ${CMAKE_COMMAND} -DTIDYFOLD=$<TARGET_FILE:tidyfold> -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/web_assets
                   -DPYTHON=${TIDYFOLD_STAGING_PYTHON} -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()
cmake_minimum_required(VERSION 3.25)
foreach(var TIDYFOLD WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_assets: ${var} is not set")
  endif()
endforeach()
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${source_dir}/assets -DDESTINATION=${WORK_DIR}/assets
                        -DPYTHON=${PYTHON} -P ${source_dir}/web/stage_assets.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "staging failed\n${out}\n${err}")
endif()

execute_process(COMMAND ${TIDYFOLD} --validate --assets ${WORK_DIR}/assets --data-dir ${WORK_DIR}/validate
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES " 0 with errors")
  message(FATAL_ERROR "the staged assets do not validate (${status})\n${out}\n${err}")
endif()

# Every template once, from the first scene's game manager.
file(READ ${source_dir}/assets/scenes/main.json scene)
string(REGEX MATCH "\"levels\": *\\[[^]]*\\]" levels_field "${scene}")
string(REGEX MATCHALL "templates/[^\"]+" templates "${levels_field}")
list(LENGTH templates levels)
if(levels EQUAL 0)
  message(FATAL_ERROR "no level templates found in the first scene")
endif()

function(play assets name result)
  execute_process(COMMAND ${TIDYFOLD} --headless --autoplay ${levels} --seed 7 --assets ${assets}
                          --data-dir ${WORK_DIR}/${name}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the bot on the ${name} assets: tidyfold exited with ${status}\n${out}\n${err}")
  endif()
  # The bot's lines: "level N: ..." for each level, then "autoplay: ...".
  string(REGEX MATCHALL "\n(level [0-9]+|autoplay): [^\n]*" lines "\n${out}")
  list(LENGTH lines count)
  math(EXPR expected "${levels} + 1")
  if(NOT count EQUAL expected)
    message(FATAL_ERROR "the bot on the ${name} assets: ${count} result lines for ${levels} levels\n${out}")
  endif()
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()
play(${source_dir}/assets source from_source)
play(${WORK_DIR}/assets staged from_staged)
if(NOT from_source STREQUAL from_staged)
  message(FATAL_ERROR "the bot plays the staged assets differently\nsource:\n${from_source}\nstaged:\n${from_staged}")
endif()
