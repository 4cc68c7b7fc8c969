#pragma once
// Rect: an axis-aligned rectangle in pixels (GUI: origin top left, y down).
#include "platform/math/vec2.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Left and top edges inside, right and bottom edges outside.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
