#pragma once
// BoxCollider: a box in the scene object's local space, with its centre and full size in local
// units; it turns, moves and scales (also unevenly) with the object's transform.
#include "platform/math/vec3.h"
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    TIDYFOLD_CLASS(BoxCollider)

    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    Vec3 center;
    Vec3 size{1, 1, 1};

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

}  // namespace platform
