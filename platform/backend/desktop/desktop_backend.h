#pragma once
// The desktop backend: the game in a resizable GLFW window, portrait by default. The mouse is
// the one pointer (the left button presses; y counts up from the bottom edge), the screen size
// follows the window's framebuffer, frames are paced to Application::targetFrameRate (vsync
// when none is set), F11 switches between the window and the whole screen, and closing the
// window or pressing Escape quits.
//
// The window's size is in the screen's own units: on a high-density screen it grows by the
// monitor's content scale, so the game looks as large as on any other, and it is made smaller,
// keeping its shape, where it would not fit the monitor's work area (a 768-pixel-high laptop).
// A frame in which nothing on the screen changed (Redraw) draws nothing; the loop then waits for
// input before the next, up to a frame's time while a routine or tween runs and a tenth of a
// second otherwise, and for input alone while the window is minimised (the game waits), so an
// idle game costs next to no CPU. The icon is the middle of the first frame.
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

// The largest size of width x height's shape that fits a work area of areaWidth x areaHeight
// with room left for the window's frame; never larger than asked, at least 1 x 1.
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize FitWindowSize(int width, int height, int areaWidth, int areaHeight);

// Runs the loaded scene in a window until it is closed. Nothing when no window can be opened
// (no display): the caller may run headless instead. Otherwise the exit status.
std::optional<int> RunDesktop(const DesktopOptions& options);

}  // namespace platform::desktop
