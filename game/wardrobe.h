#pragma once
// Wardrobe: marks the wardrobe that holds the places. The game manager keeps a reference to it.
#include "platform/object/behaviour.h"

class Wardrobe : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Wardrobe)

    Wardrobe() = default;
    Wardrobe(const Wardrobe& other) = default;
};
