#pragma once
// What the window examples share: the example in a window, or with --screenshot FILE.png one
// picture of it after a few frames, drawn off-screen. `beforeFrame`, when given, runs before each
// of those frames with the frame's index: where an example poses its picture (a pointer over an
// object, say). In the window the mouse is the pointer. --size WxH sets the window's or the
// picture's size (default 480x640); the examples' pictures in examples/pictures/ are that size.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

#include "platform/backend/desktop/desktop_backend.h"
#include "platform/backend/desktop/offscreen_session.h"

namespace example {

constexpr int kWidth = 480, kHeight = 640;
constexpr int kScreenshotFrames = 30;
constexpr int kMaxSide = 16384;

// "WxH" with each side from 1 to kMaxSide; false for anything else.
inline bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto side = [](std::string_view digits, int& out) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return error == std::errc() && end == digits.data() + digits.size() && out >= 1 && out <= kMaxSide;
    };
    return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

// The example's exit status: 0 when the window ran or the picture was written, 2 for a command
// line it does not understand.
inline int Show(int argc, char** argv, const char* title, const std::function<void(int)>& beforeFrame = {}) {
    const char* screenshot = nullptr;
    int width = kWidth, height = kHeight;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            if (!ParseSize(argv[++i], width, height)) {
                std::fprintf(stderr, "--size: '%s' is not WxH with each side from 1 to %d\n", argv[i], kMaxSide);
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: %s [--screenshot FILE.png] [--size WxH]\n", argv[0]);
            return 2;
        }
    }
    if (screenshot) return platform::desktop::RunScreenshot(screenshot, kScreenshotFrames, width, height, beforeFrame);
    platform::desktop::DesktopOptions options;
    options.width = width;
    options.height = height;
    options.title = title;
    if (auto status = platform::desktop::RunDesktop(options)) return *status;
    std::fprintf(stderr, "no display to open a window on; try --screenshot FILE.png\n");
    return 1;
}

}  // namespace example
