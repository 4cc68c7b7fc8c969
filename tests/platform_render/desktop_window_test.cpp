// The desktop window's size on the monitor's work area, and its icon cut from a frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/desktop/desktop_backend.h"
#include "platform/backend/desktop/window_icon.h"

namespace tidyfold_test {
namespace {

using platform::desktop::FitWindowSize;
using platform::desktop::IconFromFrame;

TEST(DesktopWindow, TheWindowFitsTheWorkAreaKeepingItsShape) {
    struct Case {
        int w, h, areaW, areaH;
        int fitW, fitH;
    };
    const Case cases[] = {
        {540, 1170, 1366, 740, 314, 680},     // a 768-pixel-high laptop less its panel
        {540, 1170, 1920, 1050, 445, 966},    // full HD with a panel: still too tall
        {540, 1170, 2560, 1400, 540, 1170},   // room enough: as asked, never larger
        {1080, 2340, 2732, 1480, 628, 1361},  // a 2x screen's window in its pixels
        {1000, 600, 800, 1200, 736, 441},     // too wide
        {0, 0, 800, 600, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " on " + std::to_string(c.areaW) + "x" +
                     std::to_string(c.areaH));
        const auto fitted = FitWindowSize(c.w, c.h, c.areaW, c.areaH);
        EXPECT_EQ(fitted.width, c.fitW);
        EXPECT_EQ(fitted.height, c.fitH);
        EXPECT_LE(fitted.height, c.areaH);
    }
}

TEST(DesktopWindow, TheIconIsTheFramesMiddleSquareTopRowFirst) {
    // A 40 x 20 frame, bottom row first: black, but for the middle square of half its width
    // (x 10..29, y 0..19), red in its top half and blue in its bottom half.
    const int width = 40, height = 20;
    std::vector<uint8_t> frame(width * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 10; x < 30; ++x) {
            uint8_t* p = &frame[(y * width + x) * 4];
            (y >= 10 ? p[0] : p[2]) = 255;  // GL's rows go up: y >= 10 is the top half
        }
    }
    const auto icon = IconFromFrame(frame, width, height, 4);
    ASSERT_EQ(icon.size, 4);
    ASSERT_EQ(icon.rgba.size(), 4u * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const uint8_t* p = &icon.rgba[(y * 4 + x) * 4];
            EXPECT_EQ(p[0], y < 2 ? 255 : 0) << "red on top";
            EXPECT_EQ(p[2], y < 2 ? 0 : 255) << "blue below";
            EXPECT_EQ(p[3], 255);
        }
    }
    EXPECT_EQ(IconFromFrame(frame, width, height, 0).size, 0);
    EXPECT_EQ(IconFromFrame({}, width, height, 4).size, 0) << "a frame too short for its size";
}

}  // namespace
}  // namespace tidyfold_test
