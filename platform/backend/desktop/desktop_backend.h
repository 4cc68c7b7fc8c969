#pragma once
// The desktop backend: the game in a resizable GLFW window, portrait by default. The mouse is
// the one pointer (the left button presses; y counts up from the bottom edge), the screen size
// follows the window's framebuffer, frames are paced to Application::targetFrameRate (vsync
// when none is set), and closing the window or pressing Escape quits.
#include <optional>
#include <string>

#include "platform/math/vec2.h"

namespace platform::desktop {

struct DesktopOptions {
    int width = 540, height = 1170;  // window size in screen coordinates
    std::optional<int> frames;       // stop after this many frames
    std::string title = "Tidyfold";
};

// The pointer position (framebuffer pixels, origin bottom left) of a cursor position (window
// coordinates, origin top left). Window and framebuffer sizes differ on high-density screens.
Vec2 CursorToPointer(double cursorX, double cursorY, int windowWidth, int windowHeight, int framebufferWidth,
                     int framebufferHeight);

// Runs the loaded scene in a window until it is closed. Nothing when no window can be opened
// (no display): the caller may run headless instead. Otherwise the exit status.
std::optional<int> RunDesktop(const DesktopOptions& options);

}  // namespace platform::desktop
