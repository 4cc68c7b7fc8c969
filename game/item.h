#pragma once
// Item: the root of one clothes item. Below it: a direct child with the item's Foldable and the
// pick collider (the first collider of the item's hierarchy), the fold parts below that.
#include "platform/math/vec3.h"
#include "platform/object/behaviour.h"

class Item : public platform::Behaviour {
public:
    Item() = default;
    Item(const Item& other) = default;

    // The world position at the start of the level: where a rejected drop sends the item back.
    platform::Vec3 startPlace;
    // Completely folded: the item can go only to a place (before that, only to the desk).
    bool placeable = false;

    // The first frame: records the start position.
    void Start() override;
};
