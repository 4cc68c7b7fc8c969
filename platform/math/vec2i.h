/*
 * Component-wise integer arithmetic returned by value, with exact comparison; nothing checks for
 * overflow, so sums, differences and products must stay within the range of int, as for plain int
 * arithmetic.
 */
#pragma once
// Two-component 32-bit integer vector: grid cells and grid directions.

namespace platform {

struct Vec2i {
    int x = 0, y = 0;

    constexpr Vec2i() = default;
    constexpr Vec2i(int x_, int y_) : x(x_), y(y_) {}

    constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2i operator*(int s) const { return {x * s, y * s}; }
    constexpr Vec2i& operator+=(Vec2i o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2i&) const = default;
};

}  // namespace platform
