/*
 * Plain float pair whose arithmetic works on each component separately. The operations are
 * constexpr except Magnitude, Normalized and Distance, which depend on a run-time square root.
 */
#pragma once
// Two-component float vector: screen positions, pointer deltas, 2D layout.
#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: with IEEE floats, {1, 0} / 0 gives {infinity, NaN}.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison without a tolerance, so a vector holding NaN is unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing lengths: {3, 4} gives 25 here and 5
    // from Magnitude.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Zero when the length is 0.00001 or less.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    // t is not clamped: from {0, 0} to {10, 0}, t = 1.5 gives {15, 0}.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace platform
