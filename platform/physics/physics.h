#pragma once
// Physics: ray casts against the colliders of the loaded scene.
#include <limits>

#include "platform/math/ray.h"
#include "platform/math/raycast_hit.h"

namespace platform {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = ~0;

    // The nearest hit within maxDistance of an enabled collider on an active scene object whose
    // layer is in layerMask (bit 1 << layer). False, leaving `hit` as it was, when there is none.
    // Colliders that the ray starts inside are not hit. Of equal distances the first
    // collider in scene order wins.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers) {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
    }
};

}  // namespace platform
