# The game installed like a program (included by cmake/tests.cmake): cmake --install into a
# fresh prefix, then the installed tidyfold, run from a folder of its own, finds its assets
# beside itself (check_installed.cmake).
add_test(NAME e2e_installed_game
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
                 -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/e2e/installed
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_installed.cmake)
set_tests_properties(e2e_installed_game PROPERTIES TIMEOUT 300)
