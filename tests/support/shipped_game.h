#pragma once
// For tests on the game as shipped: its own assets folder, seen on a phone's screen.
#include "platform/input/input.h"
#include "platform/runtime/application.h"

namespace tidyfold_test {

// Points the engine at the source tree's assets and sizes the screen as a phone held upright.
inline void UseShippedGame() {
    platform::Screen::SetSize(540, 1170);
    platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
}

}  // namespace tidyfold_test
