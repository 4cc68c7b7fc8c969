#pragma once
// FoldablePart: one fold part of a clothes item, on the scene object that also carries the part's
// animator; the part's colliders sit on its child objects. The part stands on a cell of the fold
// grid (progress) and moves by the rows of its move table.
#include <string>
#include <vector>

#include "game/fold_situation.h"
#include "platform/math/vec2i.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

class Foldable;

class FoldablePart : public platform::Behaviour {
public:
    FoldablePart() = default;
    FoldablePart(const FoldablePart& other) = default;

    // The allowed moves, in priority order.
    std::vector<FoldSituation> foldSituations;
    // The animator state of the last completed move; "00" before any.
    std::string situation = "00";
    // The situation that counts as correctly folded.
    std::string correctMove;
    // The part's current cell on the fold grid.
    platform::Vec2i progress;
    // The item's fold controller.
    platform::Ref<Foldable> parent;

    // A swipe in a grid direction handed on by the fold controller. A plain part takes none.
    virtual void Turn(platform::Vec2i direction);
};
