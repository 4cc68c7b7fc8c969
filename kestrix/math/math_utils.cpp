/*
 * Computes directions, look rotations and ring positions from plain values, with LookAt building
 * on GetDirection.
 */
#include "kestrix/math/math_utils.h"

#include <cmath>
#include <cstdint>

namespace Kestrix {

using platform::Quat;
using platform::Vec3;

Vec3 MathUtils::GetDirection(Vec3 target, Vec3 start, bool flatY) {
    Vec3 d = target - start;
    // Flattened before normalizing, so the result keeps unit length in the horizontal plane.
    if (flatY) d.y = 0.0f;
    return d.Normalized();
}

Quat MathUtils::LookAt(Vec3 target, Vec3 start, bool flatY) {
    return Quat::LookRotation(GetDirection(target, start, flatY), Vec3::Up());
}

std::vector<Vec3> MathUtils::GetCircularPositions(Vec3 startPosition, int initialAmount, float radius, int step) {
    // The product in 64 bits: two large factors must not wrap into a small or negative count.
    int64_t count = static_cast<int64_t>(initialAmount) * step;
    std::vector<Vec3> positions;
    if (count < 1) return positions;
    positions.reserve(static_cast<size_t>(count));

    constexpr float kTwoPi = 6.2831854820251465f;
    float delta = kTwoPi / static_cast<float>(count);
    // An initialAmount of 6 with step 2 and radius 1 gives 12 points at distance 4.
    float distance = (static_cast<float>(step) * radius) * 2.0f;
    float angle = 0.0f;
    for (int64_t i = 0; i < count; ++i) {
        Vec3 dir{std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
        Quat q = Quat::LookRotation(dir, Vec3::Up());
        // Forward plus right points 45 degrees to the side of dir. Normalizing drops the length,
        // so only distance sets the ring's size.
        Vec3 u = (q * Vec3::Forward() + q * Vec3::Right()).Normalized();
        positions.push_back(startPosition + distance * u);
        angle -= delta;
    }
    return positions;
}

}  // namespace Kestrix
