# The game in a desktop window on a virtual 1366 x 768 screen (included by cmake/tests.cmake,
# where a virtual X server can be started; check_window.cmake): the portrait window is made
# smaller, keeping its shape, to fit the screen (540 x 1170 asked: 706 pixels high at most, 92 %
# of the screen, the rest for the window's frame); a window that fits keeps the size asked.
if(TARGET platform_desktop AND TIDYFOLD_XVFB_RUN)
  foreach(case "default;;32[0-9]x70[0-6]" "wide;1000x600;1000x600")
    list(GET case 0 what)
    list(GET case 1 size)
    list(GET case 2 expect)
    add_test(NAME e2e_window_fits_the_screen_${what}
             COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${TIDYFOLD_XVFB_RUN} -DTIDYFOLD=$<TARGET_FILE:tidyfold>
                     -DDATA_DIR=${TIDYFOLD_E2E_DIR}/window_${what} -DSIZE=${size} -DEXPECT=${expect}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_window.cmake)
    # The GL driver and the sound library leave allocations the leak checker reports as ours.
    set_tests_properties(e2e_window_fits_the_screen_${what} PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 60
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
