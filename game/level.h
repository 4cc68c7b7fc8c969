#pragma once
// Level: marks the root scene object of a level template. It has no fields and no behaviour.
#include "platform/object/behaviour.h"

class Level : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Level)

    Level() = default;
    Level(const Level& other) = default;
};
