#pragma once
// Foldable: the fold controller of one clothes item, on the item's direct child that also carries
// the pick collider. While the item lies on the desk its frame routine "FoldRoutine" reads the
// pointer: a press selects the fold part under it, a swipe beyond `sensitivity` pixels from the
// press point becomes one grid direction (vertical tested first) handed to that part. After each
// part move (ControlMoves) it checks the parts; once all are folded correctly it stops and makes
// the item placeable.
//
// Grid directions: up on the screen is (0, -1), down (0, 1), right (1, 0), left (-1, 0).
#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec2i.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/runtime/routine.h"

class FoldablePart;
class Item;

class Foldable : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Foldable)

    static constexpr const char* kFoldRoutine = "FoldRoutine";

    Foldable() = default;
    Foldable(const Foldable& other) = default;

    // The parts that must all be folded correctly.
    std::vector<platform::Ref<FoldablePart>> foldables;
    // The part chosen by the last press, cleared when a swipe is handed on.
    platform::Ref<FoldablePart> selectedPart;
    // The pointer position (screen pixels) at the last press that hit a collider.
    platform::Vec2 startPosition;
    // Swipe threshold in screen pixels.
    float sensitivity = 25;
    // A part is playing a move; the pointer is ignored meanwhile.
    bool moving = false;
    // The item made placeable when folding is complete.
    platform::Ref<Item> item;

    // Started by name when the item is dropped on the free desk; runs until folding is complete.
    platform::Routine FoldRoutine();
    // Classifies the swipe of the held pointer against the press point.
    void Process();
    // Hands a direction to the selected part and clears the selection.
    void Turn(platform::Vec2i direction);
    // Called by a part at the end of each of its moves.
    void ControlMoves();

    // Every part's situation equals its correct move (absent parts are not counted).
    bool AllPartsCorrect() const;
};
