#pragma once
// Collider: the base of the shapes that ray casts can hit. A collider takes part only while it is
// enabled and its scene object is active in the hierarchy.
#include "platform/math/ray.h"
#include "platform/math/raycast_hit.h"
#include "platform/object/component.h"

namespace platform {

class Collider : public Component {
public:
    TIDYFOLD_CLASS(Collider)

    // The nearest point where the ray enters the shape within maxDistance, whether or not the
    // collider is enabled. A ray that starts inside the shape does not hit it.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other) = default;
};

}  // namespace platform
