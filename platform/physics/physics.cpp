/*
 * Tests colliders one after another and narrows the search as it goes: the best distance so far
 * becomes the next test's limit.
 */
#include "platform/physics/physics.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace platform {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // The negated comparison also refuses NaN, which `maxDistance < 0` would let through.
    if (!(maxDistance >= 0)) return false;
    bool found = false;
    RaycastHit best;
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->enabled() || !(layerMask & (1 << (c->sceneObject().layer & 31)))) continue;
        RaycastHit candidate;
        if (!c->Raycast(ray, candidate, found ? best.distance : maxDistance)) continue;
        if (found && candidate.distance >= best.distance) continue;
        best = candidate;
        found = true;
    }
    if (found) hit = best;
    return found;
}

}  // namespace platform
