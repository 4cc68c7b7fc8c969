#pragma once
// Ray: a half-line from an origin along a direction of unit length (a zero direction stays zero).
#include "platform/math/vec3.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;

    constexpr Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    // The point `distance` world units along the ray.
    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
