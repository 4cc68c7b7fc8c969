/*
 * Colour arithmetic works channel by channel, alpha included, and clamps nothing, so results can
 * leave 0..1.
 */
#pragma once
// RGBA colour, four floats in 0..1.

namespace platform {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // Gives opaque black, equal to Black() and not to Clear(), whose alpha is 0.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Fades alpha as well: White() * 0.5 is {0.5, 0.5, 0.5, 0.5}.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    // A t outside 0..1 extrapolates: from 0 to 1 with t = 1.5 a channel becomes 1.5.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace platform
