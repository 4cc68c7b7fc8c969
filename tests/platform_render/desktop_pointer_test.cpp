// The mouse as the game's pointer: window coordinates (origin top left) to framebuffer pixels
// with the origin at the bottom left, on plain and high-density screens.
#include <gtest/gtest.h>

#include "platform/backend/desktop/desktop_backend.h"

namespace tidyfold_test {
namespace {

using platform::desktop::CursorToPointer;

TEST(DesktopPointer, CursorMapsToBottomLeftFramebufferPixels) {
    struct Case {
        double cx, cy;
        int ww, wh, fw, fh;
        float x, y;
    };
    const Case cases[] = {
        {0, 0, 540, 1170, 540, 1170, 0, 1170},      // top left corner
        {540, 1170, 540, 1170, 540, 1170, 540, 0},  // bottom right corner
        {100, 200, 540, 1170, 540, 1170, 100, 970},
        {100, 200, 540, 1170, 1080, 2340, 200, 1940},  // a framebuffer twice the window
        {10, 10, 0, 0, 300, 300, 10, 290},             // a window without size: no scaling
    };
    for (const auto& c : cases) {
        const auto p = CursorToPointer(c.cx, c.cy, c.ww, c.wh, c.fw, c.fh);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.cx << "," << c.cy;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.cx << "," << c.cy;
    }
}

}  // namespace
}  // namespace tidyfold_test
