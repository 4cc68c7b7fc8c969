#pragma once
// RaycastHit: where a ray met a collider.
#include "platform/math/vec3.h"
#include "platform/object/ref.h"

namespace platform {

class Collider;
class Transform;

struct RaycastHit {
    // The point in world space.
    Vec3 point;
    // The surface normal there, in world space.
    Vec3 normal;
    // World units from the ray's origin.
    float distance = 0;
    Ref<Collider> collider;
    // The transform of the collider's scene object.
    Ref<Transform> transform;
};

}  // namespace platform
