# The GL renderer and the desktop window: the only code that includes GL, EGL or GLFW headers.
# Everything else in the engine builds and tests without a display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TIDYFOLD_GL REQUIRED IMPORTED_TARGET glesv2 egl glfw3)

file(GLOB_RECURSE DESKTOP_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/gl/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/desktop/*.cpp)
add_library(platform_desktop STATIC ${DESKTOP_SOURCES})
target_link_libraries(platform_desktop PUBLIC platform PRIVATE PkgConfig::TIDYFOLD_GL)
# stb lives in /usr/include/stb; its implementations are compiled in one file each.
target_include_directories(platform_desktop SYSTEM PRIVATE /usr/include/stb)
# Lets the app choose the window over the headless fallback.
target_compile_definitions(platform_desktop INTERFACE TIDYFOLD_HAVE_DESKTOP=1)

# The desktop's launcher entry and icon: the icons are the web page's, which the game draws
# itself (web/make_icons.mjs renders them from its own first scene).
set(TIDYFOLD_DESKTOP_ENTRY ${CMAKE_CURRENT_BINARY_DIR}/tidyfold.desktop)
file(WRITE ${TIDYFOLD_DESKTOP_ENTRY} "[Desktop Entry]
Type=Application
Name=Tidyfold
GenericName=Folding game
Comment=Fold the clothes and put them away in the wardrobe
Exec=tidyfold
Icon=tidyfold
Terminal=false
Categories=Game;LogicGame;
Keywords=laundry;fold;tidy;puzzle;
")
install(FILES ${TIDYFOLD_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 192 512)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/web/icons/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tidyfold.png)
endforeach()
