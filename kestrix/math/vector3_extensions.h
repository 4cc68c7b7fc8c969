#pragma once
// Vector operations read as operations of the vector: frame changes of directions, random
// jitter, NaN clean-up.
#include "platform/math/vec3.h"

namespace platform {
class Transform;
}

namespace Kestrix {

class Vector3Extensions {
public:
    Vector3Extensions() = delete;

    // The transform's world rotation applied to a direction (no position, no scale).
    static platform::Vec3 LocalToWorld(platform::Vec3 vector, const platform::Transform& transform);
    // The inverse of the transform's world rotation applied to a direction.
    static platform::Vec3 WorldToLocal(platform::Vec3 vector, const platform::Transform& transform);
    // Each component scaled by a random factor in [1 - jit, 1 + jit] of its own jit; a zero
    // component stays zero. Always draws three numbers from the shared generator: x, y, z.
    static platform::Vec3 JitterVector(platform::Vec3 vector, float xJit = 0.0f, float yJit = 0.0f, float zJit = 0.0f);
    // NaN components become 0; the others, infinities included, pass through.
    static platform::Vec3 GetNaNSafeVector3(platform::Vec3 vector3);
};

}  // namespace Kestrix
