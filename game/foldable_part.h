#pragma once
// FoldablePart: one fold part of a clothes item, on the scene object that also carries the part's
// animator; the part's colliders sit on its child objects. The part stands on a cell of the fold
// grid (progress) and moves by the rows of its move table.
//
// A move plays its animator state under the finger: while the pointer is held, each pixel it
// travels in the move's direction advances the state's normalized time by 0.01 (travelling back
// takes it back), held within 0..1; on release the time runs on to the nearer end, 0.01 per
// frame (0.5 goes back). A move that ends at 1 takes the part to its new cell and makes the
// state's name its situation. Either way the part reports to its controller (ControlMoves).
#include <string>
#include <vector>

#include "game/fold_situation.h"
#include "platform/math/vec2i.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/runtime/routine.h"

class Foldable;

class FoldablePart : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(FoldablePart)

    // Pixels of pointer travel that scrub a whole move, and the normalized time per frame of the
    // snap after release.
    static constexpr float kPixelsPerMove = 100;
    static constexpr float kSnapStep = 0.01f;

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

    // The first row of the move table that leads from the current cell one step in `direction`,
    // or null.
    const FoldSituation* FindMove(platform::Vec2i direction) const;
    // One move, started by Turn as an unnamed routine of the part.
    platform::Routine MoveRoutine(std::string animationName, platform::Vec2i direction);

protected:
    // The move lookup of the clothes parts: starts the move of the first matching row, if any.
    void TurnByTable(platform::Vec2i direction);
};
