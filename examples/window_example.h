#pragma once
// What the window examples share: the example in a window, or with --screenshot FILE.png one
// picture of it after a few frames, drawn off-screen. `beforeFrame`, when given, runs before each
// of those frames with the frame's index: where an example poses its picture (a pointer over an
// object, say). In the window the mouse is the pointer.
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/backend/desktop/desktop_backend.h"
#include "platform/backend/desktop/offscreen_session.h"

namespace example {

constexpr int kWidth = 480, kHeight = 640;
constexpr int kScreenshotFrames = 30;

inline int Show(int argc, char** argv, const char* title, const std::function<void(int)>& beforeFrame = {}) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            return platform::desktop::RunScreenshot(argv[i + 1], kScreenshotFrames, kWidth, kHeight, beforeFrame);
    platform::desktop::DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.title = title;
    if (auto status = platform::desktop::RunDesktop(options)) return *status;
    std::fprintf(stderr, "no display to open a window on; try --screenshot FILE.png\n");
    return 1;
}

}  // namespace example
