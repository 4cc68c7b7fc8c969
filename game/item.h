#pragma once
// Item: the root of one clothes item. Below it: a direct child with the item's Foldable and the
// pick collider (the first collider of the item's hierarchy), the fold parts below that.
#include <vector>

#include "platform/math/vec3.h"
#include "platform/object/behaviour.h"

namespace platform {
class Collider;
}
class Foldable;

class Item : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Item)

    static constexpr float kPutBackSeconds = 0.25f;
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseSeconds = 0.3f;

    Item() = default;
    Item(const Item& other) = default;

    // The world position at the start of the level: where a rejected drop sends the item back.
    platform::Vec3 startPlace;
    // Completely folded: the item can go only to a place (before that, only to the desk).
    bool placeable = false;

    // The first frame: records the start position.
    void Start() override;

    // Frees the desk if the item lies on it and moves the item back to startPlace in 0.25 s; the
    // pick collider comes on again once it has arrived.
    void PutBack();
    // The item is completely folded: only the pick collider stays on, the item turns placeable,
    // pulses (out to scale 1.3 and back in 0.6 s) and a heavy haptic pulse is given.
    void MarkPlaceable();

    // The first collider of the item's hierarchy (own object first, then depth-first), or null.
    platform::Collider* PickCollider() const;
    // Every collider of the item's hierarchy.
    std::vector<platform::Collider*> Colliders() const;
    // The first fold controller of the item's hierarchy, or null.
    Foldable* FoldController() const;
};
