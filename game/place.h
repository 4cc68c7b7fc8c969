#pragma once
// Place: one spot in the wardrobe for a folded item. Its scene object carries a collider, enabled
// only while the place is offered as a drop target, and a highlight (HighLight) in its hierarchy.
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

class Place : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Place)

    Place() = default;
    Place(const Place& other) = default;

    // The pose a placed item takes.
    platform::Ref<platform::Transform> placement;
    // The scene-object name of the item this place takes. Empty: any placeable item for which no
    // remaining place carries its name.
    std::string objectName;
};
