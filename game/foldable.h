#pragma once
// Foldable: the fold controller of one clothes item, on the item's direct child that also carries
// the pick collider. While the item lies on the desk its frame routine "FoldRoutine" reads the
// pointer and hands swipes to the fold parts.
#include <vector>

#include "platform/math/vec2.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

class FoldablePart;
class Item;

class Foldable : public platform::Behaviour {
public:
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
};
