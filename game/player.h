#pragma once
// Player: turns the one pointer into the handling of items. Idle until StartGame starts its
// frame routine "InputRoutine"; the game manager stops that routine, by the same name, when the
// level ends.
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/runtime/routine.h"

class Item;

class Player : public platform::Behaviour {
public:
    static constexpr const char* kInputRoutine = "InputRoutine";

    Player() = default;
    Player(const Player& other) = default;

    // The item being dragged, or none.
    platform::Ref<Item> heldItem;

    // Starts the frame routine "InputRoutine".
    void StartGame();
    platform::Routine InputRoutine();
};
