#pragma once
// Rotation quaternion (x, y, z, w). Euler angles are in degrees and applied z, then x, then y.
#include "platform/math/vec3.h"

namespace platform {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Maps +z to forward with up as near as possible to `up`; identity for a zero forward.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat Normalize(Quat q) {
        // Already unit (the identity, most stored rotations): the same result without the division.
        return Dot(q, q) == 1.0f ? q : NormalizeSlow(q);
    }
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);

    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        float x2 = x * 2, y2 = y * 2, z2 = z * 2;
        float xx = x * x2, yy = y * y2, zz = z * z2;
        float xy = x * y2, xz = x * z2, yz = y * z2;
        float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
    }

private:
    static Quat NormalizeSlow(Quat q);
};

}  // namespace platform
