#pragma once
// Room: one of the rooms the levels move through, on the root of the scenery that is its own
// (its floor covering, rug or bed, props, unlocks and the KeyLight that gives its angle of light).
// The scenery every room shares (floor, walls, wardrobe and trays) keeps its shape and takes the
// room's colours: Dress() gives each renderer outside the room that draws with a swap's `from`
// material the swap's `to` instead. A scene reload builds the shared scenery afresh, so a room
// shown once never has to be undressed.
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/render/material.h"

struct MaterialSwap {
    platform::Ref<platform::Material> from;
    platform::Ref<platform::Material> to;
};

class Room : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Room)

    Room() = default;
    Room(const Room& other) = default;

    std::vector<MaterialSwap> materialSwaps;

    // Swaps the shared scenery's materials for the room's; returns how many slots it changed.
    int Dress() const;
};
