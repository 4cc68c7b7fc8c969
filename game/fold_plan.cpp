/*
 * Searches a part's move table breadth-first, taking grid cells as nodes and rows as one-way
 * edges. ShortestWay looks for a move by name, Distance for a cell, and NextStep uses both to sort
 * the item's parts by urgency. Nothing is kept between calls, so each answer follows the parts'
 * current cells and the start cells passed in.
 */
#include "game/fold_plan.h"

#include <deque>
#include <map>
#include <utility>

#include "game/fold_situation.h"
#include "game/foldable.h"
#include "game/foldable_part.h"

using platform::Vec2i;

namespace {

// The order breaks ties: of two equally short ways, the one found first wins, with right tried
// before left, up and down.
constexpr Vec2i kDirections[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};

using Cell = std::pair<int, int>;
Cell Key(Vec2i c) { return {c.x, c.y}; }

// The pointer leads into the part's own table, so it holds only while that table is unchanged.
const FoldSituation* RowFrom(const FoldablePart& part, Vec2i cell, Vec2i direction) {
    for (const FoldSituation& row : part.foldSituations)
        if (row.startProgress == cell && row.endProgress == cell + direction) return &row;
    return nullptr;
}

}  // namespace

std::vector<Vec2i> FoldPlan::ShortestWay(const FoldablePart& part, Vec2i from) {
    // Doubles as the visited set, which ends the search on tables with loops.
    std::map<Cell, std::pair<Vec2i, Vec2i>> cameFrom;  // cell -> (previous, step)
    std::deque<Vec2i> open{from};
    cameFrom[Key(from)] = {from, {0, 0}};
    while (!open.empty()) {
        const Vec2i cell = open.front();
        open.pop_front();
        for (Vec2i d : kDirections) {
            const FoldSituation* row = RowFrom(part, cell, d);
            if (!row) continue;
            // Tested before the visited check, since the goal is a row and not a cell: the correct
            // move may end on a cell already seen.
            if (row->animationName == part.correctMove) {
                std::vector<Vec2i> steps{d};
                // Walks back to `from`, putting each step in front. With rows (0,0) to (1,0) and
                // then a correct move (1,0) to (1,1), steps grows from {(0,1)} to {(1,0), (0,1)}.
                for (Vec2i c = cell; !(c == from);) {
                    const auto& [previous, step] = cameFrom[Key(c)];
                    steps.insert(steps.begin(), step);
                    c = previous;
                }
                return steps;
            }
            if (cameFrom.emplace(Key(row->endProgress), std::pair(cell, d)).second) open.push_back(row->endProgress);
        }
    }
    return {};
}

int FoldPlan::Distance(const FoldablePart& part, Vec2i from, Vec2i to) {
    std::map<Cell, int> distance{{Key(from), 0}};
    std::deque<Vec2i> open{from};
    while (!open.empty()) {
        const Vec2i cell = open.front();
        open.pop_front();
        const int d = distance[Key(cell)];
        if (cell == to) return d;
        for (Vec2i step : kDirections)
            if (const FoldSituation* row = RowFrom(part, cell, step))
                if (distance.emplace(Key(row->endProgress), d + 1).second) open.push_back(row->endProgress);
    }
    return -1;
}

bool FoldPlan::InWrongBranch(const FoldablePart& part, Vec2i start, Vec2i cell) {
    if (cell == start) return false;
    Vec2i on = start;
    // With no way from the start the loop is empty, and every cell but the start counts as wrong.
    for (Vec2i step : ShortestWay(part, start)) {
        on += step;
        if (on == cell) return false;
    }
    return true;
}

std::optional<FoldStep> FoldPlan::NextStep(const Foldable& foldable, const std::vector<Vec2i>& starts) {
    std::optional<FoldStep> wrong, onItsWay, untouched;
    for (size_t i = 0; i < foldable.foldables.size(); ++i) {
        FoldablePart* part = foldable.foldables[i].get();
        if (!part || part->situation == part->correctMove) continue;
        const auto way = ShortestWay(*part, part->progress);
        if (way.empty()) continue;
        const Vec2i start = i < starts.size() ? starts[i] : Vec2i{0, 0};
        FoldStep step{part, way.front()};
        step.again = !(part->progress == start);
        step.back = Distance(*part, start, part->progress + step.direction) < Distance(*part, start, part->progress);
        step.undoesWrong = step.back && InWrongBranch(*part, start, part->progress);
        auto& slot = step.undoesWrong ? wrong : step.again ? onItsWay : untouched;
        // The first part in list order keeps the slot.
        if (!slot) slot = step;
    }
    if (wrong) return wrong;
    if (onItsWay) return onItsWay;
    return untouched;
}
