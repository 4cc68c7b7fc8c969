#pragma once
// The window's icon, drawn by the game itself as the web page's icons are (web/make_icons.mjs):
// the middle of the first frame shown, cut square and scaled down.
#include <cstdint>
#include <vector>

namespace platform::desktop {

struct IconImage {
    int size = 0;               // width and height
    std::vector<uint8_t> rgba;  // top row first, opaque
};

// The square of half the frame's width round the frame's middle, box-filtered down to
// `size` x `size`. `rgba`: width x height pixels, bottom row first (as GL reads them).
IconImage IconFromFrame(const std::vector<uint8_t>& rgba, int width, int height, int size);

}  // namespace platform::desktop
