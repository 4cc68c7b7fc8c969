#pragma once
// Floor: marks the room's floor. It has no fields and no behaviour.
#include "platform/object/behaviour.h"

class Floor : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Floor)

    Floor() = default;
    Floor(const Floor& other) = default;
};
