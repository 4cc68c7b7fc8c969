# Runs the screen bot (it folds from the hint arrows and lets go where the landing mark shows,
# never reading a move table) over LEVELS levels from a fresh data folder and checks that it won
# each, and that the hints it was taught were stored:
#   cmake -DTIDYFOLD=path/to/tidyfold -DDATA_DIR=dir -DLEVELS=20 -P check_screen_autoplay.cmake
# The test list includes every .cmake file here; as a script only, this one does nothing there.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
cmake_minimum_required(VERSION 3.25)
foreach(var TIDYFOLD DATA_DIR LEVELS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_screen_autoplay: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${TIDYFOLD} --headless --autoplay-screen ${LEVELS} --data-dir ${DATA_DIR} --seed 7
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tidyfold exited with ${status}\n${out}\n${err}")
endif()
if(out MATCHES "\\[error\\]")
  message(FATAL_ERROR "error lines\n${out}")
endif()
foreach(level RANGE 1 ${LEVELS})
  if(NOT out MATCHES "level ${level}: template [0-9]+ \\([^)]*\\), [0-9]+ items?, [0-9]+ frames, [0-9]+ swipes, won\n")
    message(FATAL_ERROR "level ${level} was not won\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "screen autoplay: ${LEVELS} levels won in [0-9]+ frames")
  message(FATAL_ERROR "no summary line\n${out}")
endif()
file(READ ${DATA_DIR}/prefs.json prefs)
foreach(key SwipeRight SwipeLeft SwipeUp SwipeDown SecondSwipe)
  if(NOT prefs MATCHES "\"Hint\\.${key}\": *1")
    message(FATAL_ERROR "the gesture ${key} was not stored as done: ${prefs}")
  endif()
endforeach()
