#pragma once
// Image: RGBA8 pixels read back from a render target, top row first, and PNG output.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace platform::gl {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at (x, y), y counted from the top.
    Color At(int x, int y) const;
    // The pixel with y counted from the bottom, as screen positions are.
    Color AtScreen(int x, int y) const { return At(x, height - 1 - y); }
    // Writes an opaque PNG; false (and the reason logged) when the file cannot be written.
    bool WritePng(const std::string& path) const;
};

}  // namespace platform::gl
