# Runs the bot over two levels headless and checks the sounds it left in sounds.jsonl: each item
# picked, dropped on the desk, its parts folded (a swish, then the snap), made placeable, picked
# and stored; then the win and the retry; every line in frame order. The first room's music loop
# starts once, at the first touch, and plays on through the second level.
#   cmake -DTIDYFOLD=path/to/tidyfold -DDATA_DIR=dir -P check_sounds.cmake
# The test list includes every .cmake file here; as a script only, this one does nothing there.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
cmake_minimum_required(VERSION 3.25)
foreach(var TIDYFOLD DATA_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_sounds: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${TIDYFOLD} --headless --autoplay 2 --data-dir ${DATA_DIR} --seed 7
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tidyfold exited with ${status}\n${out}\n${err}")
endif()

file(STRINGS ${DATA_DIR}/sounds.jsonl lines)
set(names "")
set(last_frame 0)
foreach(line IN LISTS lines)
  string(JSON name GET "${line}" sound)
  string(JSON frame GET "${line}" frame)
  if(frame LESS last_frame)
    message(FATAL_ERROR "sounds out of order at ${line}")
  endif()
  set(last_frame ${frame})
  string(APPEND names "${name} ")
  if(name STREQUAL "music-0")
    string(JSON loop ERROR_VARIABLE no_loop GET "${line}" loop)
    string(JSON volume GET "${line}" volume)
    if(NOT loop OR NOT volume EQUAL 0)
      message(FATAL_ERROR "the music should start as a silent loop (it fades in): ${line}")
    endif()
  endif()
endforeach()
set(item "pick drop (fold snap )+placeable pick store ")
set(level "(${item})+win retry ")
if(NOT names MATCHES "^music-0 ${level}${level}$")
  message(FATAL_ERROR "the sounds of two levels are not in the order of play:\n${names}")
endif()
list(LENGTH lines count)
message(STATUS "sounds: ${count} sounds over two levels in order")
