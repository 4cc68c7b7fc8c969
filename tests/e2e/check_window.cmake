# Runs the game in a window on a virtual 1366 x 768 screen for a few frames: it must end with
# status 0 and show its first frame in a window of the size EXPECT (a regular expression, WxH).
#   cmake -DXVFB_RUN=xvfb-run -DTIDYFOLD=tidyfold -DDATA_DIR=dir -DEXPECT=regex [-DSIZE=WxH] -P check_window.cmake
# The test list includes every .cmake file here; as a script only, this one does nothing there.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
cmake_minimum_required(VERSION 3.25)
set(size_args "")
if(SIZE)
  set(size_args --size ${SIZE})
endif()
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1366x768x24" ${TIDYFOLD} --frames 30 ${size_args} --data-dir ${DATA_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the window run ended with ${result}:\n${out}${err}")
endif()
if("${out}${err}" MATCHES "\\[error\\]")
  message(FATAL_ERROR "the window run logged an error:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "window ${EXPECT}: first frame shown")
  message(FATAL_ERROR "no first frame in a ${EXPECT} window:\n${out}${err}")
endif()
