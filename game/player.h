#pragma once
// Player: turns the one pointer into the handling of items. Idle until StartGame starts its
// frame routine "InputRoutine"; the game manager stops that routine, by the same name, when the
// level ends.
//
// Each frame the routine does one thing: a press picks the item whose pick collider lies under
// the pointer; while held, the picked item follows the drag point (the pointer raised by 7.5 %
// of the screen height, so that the item stays visible above the finger); the release drops it
// on the free desk (unfolded items), on an offered place (folded items) or sends it back.
#include "platform/math/raycast_hit.h"
#include "platform/math/vec2.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/runtime/routine.h"

class Item;

class Player : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Player)

    static constexpr const char* kInputRoutine = "InputRoutine";
    // How far screen ray casts reach, in world units.
    static constexpr float kRayDistance = 100;

    Player() = default;
    Player(const Player& other) = default;

    // The item being dragged, or none.
    platform::Ref<Item> heldItem;

    // Starts the frame routine "InputRoutine".
    void StartGame();
    platform::Routine InputRoutine();

    // The steps of the routine.
    void RaycastItem();
    void MoveItem();
    void PlaceItem();
    void StartFoldingItem();

    // A ray from the main camera through a screen point (pixels), against the enabled colliders:
    // the nearest hit within kRayDistance. False without a hit or without a main camera.
    static bool ScreenRaycast(platform::Vec2 screenPoint, platform::RaycastHit& hit);
    // The pointer position moved up by 60/800 of the screen height.
    static platform::Vec2 DragPoint();
};
