/*
 * Value-type vector arithmetic, mostly constexpr; the functions that need a square root or an arc
 * cosine are evaluated at run time. Lengths all come from Magnitude or SqrMagnitude, and
 * directions from Normalized, which turns a too short vector into zero instead of dividing by it.
 * Comparison with == is exact, so callers can test a normalized result against Vec3{} to detect
 * that case, while Approximately offers a tolerant test for single floats.
 */
#pragma once
// Three-component float vector. Left-handed, y up, z forward.
#include <cmath>
#include <limits>

namespace platform {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // No square root, so it suits comparisons of lengths, as long as the limit is squared too.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Zero when the length is 0.00001 or less.
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result: Right x Up = (0, 0, 1 * 1 - 0 *
    // 0) = Forward, and Up x Right = Back.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // t is not clamped: 0 gives a, 1 gives b up to rounding, and values outside that range
    // extrapolate along the same line.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Angle in degrees between two directions, 0 when either is zero.
    static float Angle(Vec3 a, Vec3 b);
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta);

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

inline float Vec3::Angle(Vec3 a, Vec3 b) {
    // The product of both lengths with a single root; the threshold below then keeps a zero vector
    // from causing 0 / 0.
    float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    float c = Dot(a, b) / d;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN.
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    return std::acos(c) * 57.29578f;
}

inline Vec3 Vec3::MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
    Vec3 d = to - from;
    float m = d.Magnitude();
    // Returning `to` itself makes the last step land exactly, without overshoot. The zero test
    // matters for a negative maxDelta, which passes the first test and would divide by a zero
    // length.
    if (m <= maxDelta || m == 0.0f) return to;
    // From (0, 0, 0) to (10, 0, 0) with maxDelta 3, this gives (3, 0, 0).
    return from + d / m * maxDelta;
}

// Approximate float equality of the engine: a and b count as equal when
// |b - a| < max(0.000001 * max(|a|, |b|), 8 * epsilon), epsilon being the smallest positive
// float. Near 0 this means (all but) exactly 0; near 1, within one millionth of 1.
inline bool Approximately(float a, float b) {
    float largest = std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b);
    float relative = 0.000001f * largest;
    // The comparison is strict, so this floor is what makes 0 equal to 0, where the relative limit
    // is 0. For 1000 and 1000.0005 the relative limit of about 0.001 decides, and they count as
    // equal.
    float absolute = 8.0f * std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < (relative > absolute ? relative : absolute);
}

}  // namespace platform
