# The audio backends. On the desktop, OpenAL Soft (Debian's libopenal-dev); without it the game
# plays silently in a window and records its sounds headless, as it always does there. In the
# browser, Web Audio itself (platform/backend/web/web_audio.*, part of the web backend).
if(EMSCRIPTEN)
  set(WEB_AUDIO_JS ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/web_audio.js)
  target_link_options(tidyfold PRIVATE "SHELL:--js-library ${WEB_AUDIO_JS}")
  set_property(TARGET tidyfold APPEND PROPERTY LINK_DEPENDS ${WEB_AUDIO_JS})
  return()
endif()
file(GLOB_RECURSE OPENAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/audio/openal/*.cpp)
find_package(OpenAL)
if(OpenAL_FOUND)
  add_library(platform_openal STATIC ${OPENAL_SOURCES})
  target_link_libraries(platform_openal PUBLIC platform PRIVATE OpenAL::OpenAL)
  target_compile_definitions(platform_openal INTERFACE TIDYFOLD_HAVE_OPENAL=1)
  target_link_libraries(tidyfold PRIVATE platform_openal)
else()
  message(STATUS "OpenAL not found (Debian: libopenal-dev): the window plays no sound")
endif()
