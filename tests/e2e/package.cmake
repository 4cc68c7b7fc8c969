# The engine and toolkit as another game uses them (included by cmake/tests.cmake): the project
# installed into a fresh prefix, examples/package_game configured, built and run against it with
# CMake and again with pkg-config (check_package.cmake), by this build's compiler and flags.
add_test(NAME e2e_package_game
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
                 -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/package
                 -DCXX=${CMAKE_CXX_COMPILER} "-DCXX_FLAGS=${CMAKE_CXX_FLAGS}"
                 "-DLINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/check_package.cmake)
set_tests_properties(e2e_package_game PROPERTIES TIMEOUT 600)
# The version the program reports.
add_test(NAME e2e_version COMMAND tidyfold --version)
set_tests_properties(e2e_version PROPERTIES PASS_REGULAR_EXPRESSION "^tidyfold ${PROJECT_VERSION}\n$")
