#pragma once
// Desk: the single folding station. Its scene object carries the collider on which unfolded items
// are dropped (enabled only while the desk holds no item) and, in its hierarchy, the desk's
// highlight (HighLight).
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

class Item;

class Desk : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Desk)

    Desk() = default;
    Desk(const Desk& other) = default;

    // The pose an item takes while it lies on the desk.
    platform::Ref<platform::Transform> placement;
    // The item lying on the desk, or none.
    platform::Ref<Item> item;
};
