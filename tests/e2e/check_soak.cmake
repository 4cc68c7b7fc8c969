# The bot's soak: 200 levels, then 2,000 levels, each from a fresh data folder; every level won,
# no error line, and the peak resident memory of the long run within a quarter of the short one's.
#   cmake -DTIDYFOLD=path/to/tidyfold -DTIME=/usr/bin/time -DDATA_DIR=dir -P check_soak.cmake
# The test list includes every .cmake file here; as a script only, this one does nothing there.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
cmake_minimum_required(VERSION 3.25)
# Under AddressSanitizer freed memory waits in a quarantine (256 MB by default) before it is
# reused, which fills the resident set over the first few hundred levels whatever the game
# does; a small quarantine lets the peak show what the game keeps.
set(ENV{ASAN_OPTIONS} "quarantine_size_mb=8:$ENV{ASAN_OPTIONS}")

function(soak levels out_peak)
  file(REMOVE_RECURSE ${DATA_DIR}/${levels})
  execute_process(COMMAND ${TIME} -v ${TIDYFOLD} --headless --autoplay ${levels} --data-dir ${DATA_DIR}/${levels}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${levels} levels: tidyfold exited with ${status}\n${err}")
  endif()
  if(out MATCHES "\\[error\\]" OR err MATCHES "ERROR: AddressSanitizer|runtime error")
    message(FATAL_ERROR "${levels} levels: errors\n${err}")
  endif()
  if(NOT out MATCHES "autoplay: ${levels} levels won in [0-9]+ frames")
    message(FATAL_ERROR "${levels} levels: not all won\n${out}")
  endif()
  string(REGEX MATCH "Maximum resident set size \\(kbytes\\): ([0-9]+)" _ "${err}")
  set(${out_peak} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

soak(200 short_peak)
soak(2000 long_peak)
math(EXPR limit "${short_peak} * 5 / 4")
message(STATUS "peak resident memory: ${short_peak} kB after 200 levels, ${long_peak} kB after 2000")
if(long_peak GREATER limit)
  message(FATAL_ERROR "memory grows: ${short_peak} kB after 200 levels, ${long_peak} kB after 2000")
endif()
