/*
 * Applies rotation-only frame changes, random jitter and NaN clean-up to vectors passed by value,
 * keeping nothing between calls.
 */
#include "kestrix/math/vector3_extensions.h"

#include <cmath>

#include "platform/object/transform.h"
#include "platform/runtime/random.h"

namespace Kestrix {

using platform::Quat;
using platform::Random;
using platform::Vec3;

Vec3 Vector3Extensions::LocalToWorld(Vec3 vector, const platform::Transform& transform) {
    return transform.rotation() * vector;
}

Vec3 Vector3Extensions::WorldToLocal(Vec3 vector, const platform::Transform& transform) {
    // For the same transform this undoes LocalToWorld, up to rounding.
    return Quat::Inverse(transform.rotation()) * vector;
}

Vec3 Vector3Extensions::JitterVector(Vec3 vector, float xJit, float yJit, float zJit) {
    float rx = Random::Range(-xJit, xJit);
    float ry = Random::Range(-yJit, yJit);
    float rz = Random::Range(-zJit, zJit);
    // The jitter is relative: x = 10 with a draw of -0.1 gives 10 - 1 = 9.
    return {vector.x + rx * vector.x, vector.y + ry * vector.y, vector.z + rz * vector.z};
}

Vec3 Vector3Extensions::GetNaNSafeVector3(Vec3 vector3) {
    return {std::isnan(vector3.x) ? 0.0f : vector3.x, std::isnan(vector3.y) ? 0.0f : vector3.y,
            std::isnan(vector3.z) ? 0.0f : vector3.z};
}

}  // namespace Kestrix
