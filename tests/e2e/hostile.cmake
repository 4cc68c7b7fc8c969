# Damaged assets, save files and command lines against the executable and the save example
# (included by cmake/tests.cmake; the cases are in check_hostile.cmake).
add_test(NAME e2e_hostile_files_and_command_lines
         COMMAND ${CMAKE_COMMAND} -DTIDYFOLD=$<TARGET_FILE:tidyfold> -DEXAMPLE=$<TARGET_FILE:example_save_game>
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/hostile
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_hostile.cmake)
set_tests_properties(e2e_hostile_files_and_command_lines PROPERTIES TIMEOUT 300)
