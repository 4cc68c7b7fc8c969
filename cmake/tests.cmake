# One GoogleTest program per folder under tests/: tests/<name>/*.cpp -> test_<name>. A folder is
# named after the source folder it tests (tests/platform_scene tests platform/scene/).
# GoogleTest from Debian's sources (googletest), built with this build's flags: the prebuilt
# libgtest has RTTI, the programs here do not, and one program mixes no two kinds.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)
# GL tests run under a virtual X server where one can be started; without it they still find
# Mesa's surfaceless EGL, or skip.
find_program(TIDYFOLD_XVFB_RUN xvfb-run)
# Test folders that draw through the desktop backend (GL, EGL): a build without it
# (TIDYFOLD_DESKTOP off, as in the tsan preset) leaves them out.
set(TIDYFOLD_DESKTOP_TEST_DIRS platform_render)
file(GLOB test_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*)
foreach(dir ${test_dirs})
  if(IS_DIRECTORY ${dir})
    get_filename_component(name ${dir} NAME)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(name IN_LIST TIDYFOLD_DESKTOP_TEST_DIRS AND NOT TARGET platform_desktop)
      set(files "")
    endif()
    if(files)
      add_executable(test_${name} ${files})
      target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      tidyfold_link_all(test_${name})
      target_link_libraries(test_${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
      # The engine under test keeps the preset's optimisation; the test code itself builds
      # faster this way, which matters on a two-core machine.
      target_compile_options(test_${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
      if(name STREQUAL "platform_backend_web")  # the web build's file store holds no browser code
        target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/web_files.cpp)
      endif()
      if(name STREQUAL "kestrix_persistence")  # the saves' messages as the web build's snprintf writes them
        target_sources(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/integer_snprintf.cpp)
        target_link_options(test_${name} PRIVATE -Wl,--wrap=snprintf -Wl,--wrap=vsnprintf)
      endif()
      if(TARGET platform_openal AND name MATCHES "audio")
        target_link_libraries(test_${name} PRIVATE platform_openal)
      endif()
      set(display_lock "")
      if(TARGET platform_desktop AND name MATCHES "^platform_render")
        target_link_libraries(test_${name} PRIVATE platform_desktop)
        if(TIDYFOLD_XVFB_RUN AND name STREQUAL "platform_render")
          # tests/platform_render holds the tests that draw. The launcher serves both test discovery and
          # the tests; one server at a time, as parallel "xvfb-run -a" starts can pick the same
          # display number.
          set_property(TARGET test_${name} PROPERTY CROSSCOMPILING_EMULATOR ${TIDYFOLD_XVFB_RUN} -a)
          set(display_lock RESOURCE_LOCK xvfb)
        endif()
        if(name STREQUAL "platform_render")
          # The player's and the developer's screen are checked on the executable's own screenshots.
          add_dependencies(test_${name} tidyfold)
          target_compile_definitions(test_${name} PRIVATE TIDYFOLD_EXECUTABLE="$<TARGET_FILE:tidyfold>")
          target_include_directories(test_${name} SYSTEM PRIVATE /usr/include/stb)
        endif()
      endif()
      gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "TIDYFOLD_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}" ${display_lock})
    endif()
  endif()
endforeach()
# Scripted end-to-end checks of the executable.
file(GLOB e2e CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/*.cmake)
foreach(script ${e2e})
  include(${script})
endforeach()
