# End-to-end runs of the tidyfold executable (included by cmake/tests.cmake).
set(TIDYFOLD_E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e)

# Every scene, template and asset loads.
add_test(NAME e2e_validate COMMAND tidyfold --validate)

# A short headless run starts the game and ends cleanly.
add_test(NAME e2e_headless_frames
         COMMAND tidyfold --headless --frames 120 --data-dir ${TIDYFOLD_E2E_DIR}/frames)
set_tests_properties(e2e_headless_frames PROPERTIES FAIL_REGULAR_EXPRESSION "\\[error\\]")

# The bot plays more levels than there are templates from a fresh data folder, then goes on
# from the saved level in the same folder; the checker reads its lines, the log, the analytics
# events and the stored level.
add_test(NAME e2e_autoplay
         COMMAND ${CMAKE_COMMAND} -DTIDYFOLD=$<TARGET_FILE:tidyfold> -DDATA_DIR=${TIDYFOLD_E2E_DIR}/autoplay
                 -DLEVELS=61 -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_autoplay.cmake)

# The screen bot wins every level from the hint arrows and the landing mark alone.
add_test(NAME e2e_autoplay_screen
         COMMAND ${CMAKE_COMMAND} -DTIDYFOLD=$<TARGET_FILE:tidyfold> -DDATA_DIR=${TIDYFOLD_E2E_DIR}/screen
                 -DLEVELS=60 -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_screen_autoplay.cmake)

# The bot's two levels leave their sounds in sounds.jsonl, in the order of play.
add_test(NAME e2e_autoplay_sounds
         COMMAND ${CMAKE_COMMAND} -DTIDYFOLD=$<TARGET_FILE:tidyfold> -DDATA_DIR=${TIDYFOLD_E2E_DIR}/sounds
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_sounds.cmake)

# A screenshot pose that names no move at a time from 0 to 1 is refused before anything runs.
add_test(NAME e2e_screenshot_pose_refused
         COMMAND tidyfold --screenshot ${TIDYFOLD_E2E_DIR}/never.png --pose "Shirt/Body:BodyUp:1.5"
                 --data-dir ${TIDYFOLD_E2E_DIR}/pose)
set_tests_properties(e2e_screenshot_pose_refused PROPERTIES PASS_REGULAR_EXPRESSION "--pose: the time of .* is not a number from 0 to 1")

# A run cut short before its levels are won reports failure.
add_test(NAME e2e_autoplay_cut_short
         COMMAND tidyfold --headless --autoplay 2 --frames 60 --data-dir ${TIDYFOLD_E2E_DIR}/cut_short)
set_tests_properties(e2e_autoplay_cut_short PROPERTIES WILL_FAIL TRUE)

# The soak: the bot over 2,000 levels, its peak memory against a run of 200. Minutes long under
# the sanitizers, so only when asked for: -DTIDYFOLD_SOAK=ON, then ctest -L soak.
option(TIDYFOLD_SOAK "Add the bot's 2,000-level soak run to the tests" OFF)
find_program(TIDYFOLD_TIME time PATHS /usr/bin NO_DEFAULT_PATH)
if(TIDYFOLD_SOAK AND TIDYFOLD_TIME)
  add_test(NAME e2e_autoplay_soak
           COMMAND ${CMAKE_COMMAND} -DTIDYFOLD=$<TARGET_FILE:tidyfold> -DTIME=${TIDYFOLD_TIME}
                   -DDATA_DIR=${TIDYFOLD_E2E_DIR}/soak -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_soak.cmake)
  set_tests_properties(e2e_autoplay_soak PROPERTIES LABELS soak TIMEOUT 3600)
endif()
