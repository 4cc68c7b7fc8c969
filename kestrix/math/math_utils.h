#pragma once
// Directions and look rotations between two points, and positions on rings.
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace Kestrix {

class MathUtils {
public:
    MathUtils() = delete;

    // The unit direction from start to target, in the horizontal plane when flatY; zero when the
    // points coincide (or, with flatY, lie one above the other).
    static platform::Vec3 GetDirection(platform::Vec3 target, platform::Vec3 start, bool flatY);
    // The rotation that looks from start to target with up as near world up as possible; the
    // identity when GetDirection is zero.
    static platform::Quat LookAt(platform::Vec3 target, platform::Vec3 start, bool flatY);
    // initialAmount * step points, evenly spaced on a horizontal circle of radius
    // 2 * step * |radius| around startPosition, the first towards (+x, -z), going on from +x
    // towards -z. Successive steps give concentric rings of growing size and count. Empty when
    // the count is below 1.
    static std::vector<platform::Vec3> GetCircularPositions(platform::Vec3 startPosition, int initialAmount, float radius,
                                                            int step);
};

}  // namespace Kestrix
