#pragma once
// FoldPlan: the way a player would be told to fold an item, read from its parts' move tables:
// for each part the fewest swipes from where it lies to its correct move, and which part to
// swipe next. A part "in a wrong branch" lies on a cell that the fewest swipes from its start
// never pass, so its next useful swipe takes it back.
#include <optional>
#include <vector>

#include "platform/math/vec2i.h"

class Foldable;
class FoldablePart;

struct FoldStep {
    FoldablePart* part = nullptr;
    platform::Vec2i direction;
    bool back = false;         // the swipe takes the part nearer to where it started
    bool undoesWrong = false;  // ... out of a wrong branch
    bool again = false;        // the part has moved before (a second swipe on it)
};

class FoldPlan {
public:
    FoldPlan() = delete;

    // The fewest swipes from `from` that end with the part's correct move (the part's own lookup
    // from each cell: the first matching row). Empty when there is none (or none is needed).
    static std::vector<platform::Vec2i> ShortestWay(const FoldablePart& part, platform::Vec2i from);
    // Swipes between two cells of the part's table, or -1 when `to` cannot be reached.
    static int Distance(const FoldablePart& part, platform::Vec2i from, platform::Vec2i to);
    // `cell` lies off the fewest way from `start` to the part's correct move.
    static bool InWrongBranch(const FoldablePart& part, platform::Vec2i start, platform::Vec2i cell);

    // The next useful swipe on the item: a part in a wrong branch first, then a part already on
    // its way, then the first untouched part not yet correct; nothing when all are correct.
    // `starts` holds the parts' start cells in the order of `foldable.foldables`.
    static std::optional<FoldStep> NextStep(const Foldable& foldable, const std::vector<platform::Vec2i>& starts);
};
