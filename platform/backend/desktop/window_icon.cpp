/*
 * Averages blocks of pixels from a square in the middle of the frame into a small icon, turning
 * the rows the right way up.
 */
#include "platform/backend/desktop/window_icon.h"

#include <algorithm>

namespace platform::desktop {

IconImage IconFromFrame(const std::vector<uint8_t>& rgba, int width, int height, int size) {
    IconImage icon;
    // Unusable sizes or too short a buffer give an icon of size 0, which the window code skips.
    if (width <= 0 || height <= 0 || size <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return icon;
    // A 540 x 1170 frame gives side 270, left 135 and bottom 450.
    const int side = std::max(1, std::min(width / 2, height));
    const int left = (width - side) / 2, bottom = std::clamp((height - side) / 2, 0, height - side);
    icon.size = size;
    icon.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        // Icon rows go down from the top; the frame's rows go up from the bottom.
        const int y0 = bottom + side - (y + 1) * side / size, y1 = std::max(y0 + 1, bottom + side - y * side / size);
        for (int x = 0; x < size; ++x) {
            // With side 270 and size 16, x = 0 averages columns 135 to 150 and x = 1 columns 151
            // to 167, without gap or overlap.
            const int x0 = left + x * side / size, x1 = std::max(x0 + 1, left + (x + 1) * side / size);
            unsigned sum[3] = {0, 0, 0}, count = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &rgba[(static_cast<size_t>(sy) * width + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++count;
                }
            }
            uint8_t* out = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[c] / count);
            // The frame's own alpha is ignored.
            out[3] = 255;
        }
    }
    return icon;
}

}  // namespace platform::desktop
