#include "platform/math/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

float Wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    const auto f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n == Vec3{}) return Identity();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(), q = qy * qx * qz. With half angles a = x/2, p = (y + z)/2, m = (y - z)/2:
    //   w + x = (cos a + sin a) cos m      y - z = (cos a + sin a) sin m
    //   w - x = (cos a - sin a) cos p      y + z = (cos a - sin a) sin p
    // and (cos a + sin a) / (cos a - sin a) = tan(a + 45 deg). Each angle thus comes from one
    // atan2 of well-scaled sums, accurate for every pitch up to +-90 degrees; only at the pole
    // itself is one of p and m undefined, and then z is 0 and y takes the whole turn. Doubles
    // keep the sums exact for float inputs.
    const Quat n = Normalize(*this);
    const double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    const double plusCos = qw + qx, plusSin = qy - qz;    // scaled by cos a + sin a
    const double minusCos = qw - qx, minusSin = qy + qz;  // scaled by cos a - sin a
    const double plus = std::hypot(plusCos, plusSin), minus = std::hypot(minusCos, minusSin);
    const double pitch = 2 * std::atan2(plus, minus) - std::numbers::pi / 2;
    // Below this a scale factor is rounding noise of the float input: that pole.
    constexpr double kPole = 1e-7;
    double m = std::atan2(plusSin, plusCos), p = std::atan2(minusSin, minusCos);
    if (minus < kPole) p = m;      // pitch +90: only y - z is defined
    else if (plus < kPole) m = p;  // pitch -90: only y + z is defined
    const double toDegrees = 180 / std::numbers::pi;
    return {Wrap360(pitch * toDegrees), Wrap360((p + m) * toDegrees), Wrap360((p - m) * toDegrees)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3{}) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r == Vec3{}) {
        // Forward parallel to up: any right vector perpendicular to forward will do.
        r = Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Forward(), f);
        r = Vec3::Cross(f, r).Normalized();
    }
    Vec3 u = Vec3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quat Quat::NormalizeSlow(Quat q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-5f) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
    // The turn from a to b is conj(a) * b, of half angle atan2(|xyz|, |w|): exact for small
    // angles too, where acos of the dot product loses everything below a tenth of a degree.
    const Quat d = Quat{-a.x, -a.y, -a.z, a.w} * b;
    const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(sine, std::fabs(d.w)) * kRadToDeg;
}

}  // namespace platform
