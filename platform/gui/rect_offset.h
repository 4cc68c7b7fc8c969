#pragma once
// RectOffset: the four edge offsets of a GUI style (border, padding, margin, overflow), in pixels.
#include "platform/math/rect.h"

namespace platform {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    // The rectangle grown by the offsets (overflow) or shrunk by them (padding).
    constexpr Rect Add(const Rect& r) const {
        return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()};
    }
    constexpr Rect Remove(const Rect& r) const {
        return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
    }
    constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace platform
