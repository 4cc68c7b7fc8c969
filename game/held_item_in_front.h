#pragma once
// HeldItemInFront: the item in the player's hand is drawn in front of the room, so that it never
// sinks into the desk, the lamp or the wardrobe while it is dragged over them. Only the drawing
// changes: where the item is (the drag ray, the drop rules) stays as the player's input puts it.
// After a release the item stays in front while it travels to where the drop sends it.
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

class Item;
class Player;

class HeldItemInFront : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(HeldItemInFront)

    // As long as a dropped item's way to the desk, a place or its start takes.
    static constexpr float kTravelSeconds = 0.25f;

    HeldItemInFront() = default;
    HeldItemInFront(const HeldItemInFront& other) = default;

    void Start() override;
    void Update() override;

    // Sets or clears the in-front flag on every renderer of the item's hierarchy.
    static void SetInFront(Item& item, bool inFront);

private:
    platform::Ref<Player> player_;
    platform::Ref<Item> shown_;  // the item drawn in front, held or on its way
    bool travelling_ = false;
    float releasedAt_ = 0;
};
