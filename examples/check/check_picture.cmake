# A window example's picture test: the example draws its --screenshot at SIZE to DRAWN, which
# COMPARE then holds against KEPT, the example's picture in examples/pictures/.
#   cmake -DEXAMPLE=prog -DCOMPARE=compare_pictures -DDRAWN=out.png -DKEPT=kept.png -DSIZE=WxH -P check_picture.cmake
# A machine that can make no GL context skips (the test's SKIP_REGULAR_EXPRESSION).
cmake_minimum_required(VERSION 3.25)
foreach(var EXAMPLE COMPARE DRAWN KEPT SIZE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_picture: ${var} is not set")
  endif()
endforeach()
file(REMOVE ${DRAWN})
execute_process(COMMAND ${EXAMPLE} --screenshot ${DRAWN} --size ${SIZE}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXAMPLE} --screenshot exited with ${status}")
endif()
execute_process(COMMAND ${COMPARE} ${DRAWN} ${KEPT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the picture drawn (${DRAWN}) is not the kept one (${KEPT}); if the change is meant, copy it there and look at it")
endif()
