// The shipped levels and props keep what the folding code expects of them, every item can be
// folded, and the levels grow harder.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/interactive_element.h"
#include "game/level.h"
#include "game/shirt_part.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/sprite_renderer.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

// The fewest moves from the part's cell to a move named as its correct one, or -1.
int FewestMoves(const FoldablePart& part) {
    // Breadth-first search over the fold grid, starting from the part's current cell at distance
    // 0. Cells leave the queue in order of distance, so the first correct move met is also the
    // nearest. If the row from (0,0) to (1,0) has another name and the one from (1,0) to (1,1) is
    // the correct move, the result is 2.
    std::map<std::pair<int, int>, int> distance{{{part.progress.x, part.progress.y}, 0}};
    std::deque<Vec2i> open{part.progress};
    while (!open.empty()) {
        const Vec2i cell = open.front();
        open.pop_front();
        const int d = distance[{cell.x, cell.y}];
        for (Vec2i step : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}}) {
            // A later row with the same start and end cells is never reached in play, so a correct
            // move named only there must not count.
            const FoldSituation* row = nullptr;  // the part's own lookup: the first matching row
            for (const auto& r : part.foldSituations)
                if (r.startProgress == cell && r.endProgress == cell + step) {
                    row = &r;
                    break;
                }
            if (!row) continue;
            // The goal is the name of a move, not a cell, so it is tested before the visited
            // check: a correct move into a cell already seen still counts. The result is therefore
            // at least 1 when one is found.
            if (row->animationName == part.correctMove) return d + 1;
            // The insertion fails for a cell that already has a distance, so each cell is queued
            // at most once and rows leading back cannot loop forever.
            if (distance.emplace(std::pair{row->endProgress.x, row->endProgress.y}, d + 1).second)
                open.push_back(row->endProgress);
        }
    }
    return -1;
}

// The pointer refers into the controller's own list and is null when no state has the name.
const AnimatorState* StateNamed(const AnimatorController& controller, const std::string& name) {
    for (const auto& s : controller.states)
        if (s.name == name) return &s;
    return nullptr;
}

class ShippedContent : public tidyfold_test::ShippedGameTest {};

TEST_F(ShippedContent, EveryItemHasItsPartsAnimatorsCollidersAndAWayToFoldEachPart) {
    // A level has to be built before the manager can be asked how many there are; the loop then
    // builds each in turn, the first one again.
    Build(0);
    const int templates = static_cast<int>(Manager().levels.size());
    ASSERT_GE(templates, 4);
    std::vector<int> fewestPerLevel, itemsPerLevel;
    std::set<std::pair<int, int>> directions;
    int movesBack = 0, hints = 0;
    for (int index = 0; index < templates; ++index) {
        Build(index);
        SCOPED_TRACE(Manager().levels[static_cast<size_t>(index)].Load()->GetName());
        int fewest = 0;
        itemsPerLevel.push_back(static_cast<int>(Manager().items.size()));
        for (auto& item : Manager().items) {
            SCOPED_TRACE(item->GetName());
            Foldable* foldable = item->FoldController();
            ASSERT_NE(foldable, nullptr);
            EXPECT_EQ(item->PickCollider(), foldable->GetComponent<Collider>()) << "the pick collider comes first";
            EXPECT_EQ(foldable->item.get(), item.get());
            // The type of the first part alone decides which minimum applies: three parts for a
            // shirt, one for anything else.
            const bool shirt = ObjectCast<ShirtPart>(foldable->foldables.front().get()) != nullptr;
            if (shirt) EXPECT_GE(foldable->foldables.size(), 3u) << "two sleeves and the body (and a hood)";
            else EXPECT_GE(foldable->foldables.size(), 1u);
            for (auto& part : foldable->foldables) {
                SCOPED_TRACE(part->GetName());
                EXPECT_EQ(part->parent.get(), foldable);
                EXPECT_EQ(part->situation, "00");
                const auto* animator = part->GetComponent<Animator>();
                ASSERT_TRUE(animator && animator->controller);
                for (const auto& row : part->foldSituations) {
                    const AnimatorState* state = StateNamed(*animator->controller, row.animationName);
                    ASSERT_NE(state, nullptr) << row.animationName;
                    EXPECT_TRUE(state->clip) << row.animationName;
                    EXPECT_EQ(state->speed, 0.0f) << "a scrubbed state stays where it is put";
                    directions.insert({row.endProgress.x - row.startProgress.x, row.endProgress.y - row.startProgress.y});
                    // Counts the rows that undo this one. A move and its reverse find each other,
                    // so a single such pair adds 2; the test only needs the sum to be above zero.
                    for (const auto& back : part->foldSituations)
                        movesBack += back.startProgress == row.endProgress && back.endProgress == row.startProgress;
                }
                const int moves = FewestMoves(*part);
                // Zero is never returned, so this fails just when the search gives -1.
                EXPECT_GT(moves, 0) << "the correct move " << part->correctMove << " can be reached";
                fewest += moves;
                // Presses find the part on the parent or grandparent of its colliders, which are
                // off while the item lies in the room.
                const auto colliders = part->GetComponentsInChildren<Collider>(true);
                EXPECT_FALSE(colliders.empty());
                for (const Collider* c : colliders) {
                    const Transform* p = c->transform().parent();
                    // The part may be one or two levels above the collider, no further, and a
                    // collider on the part's own object fails too. The null check covers a
                    // collider without a parent.
                    EXPECT_TRUE(p == &part->transform() || (p && p->parent() == &part->transform()));
                    EXPECT_FALSE(c->enabled());
                }
            }
            // The folding hint: inactive, shown by the controller and hidden by the first part's
            // move, so it lies under the first part.
            if (auto* sprite = foldable->GetComponentInChildren<SpriteRenderer>(true)) {
                ++hints;
                const Transform* holder = sprite->transform().parent();
                EXPECT_FALSE(holder->sceneObject().activeSelf());
                // Searching from the first part must give the very sprite found from the
                // controller, which proves that it lies below that part.
                EXPECT_EQ(foldable->foldables.front()->GetComponentInChildren<SpriteRenderer>(true), sprite);
            }
        }
        fewestPerLevel.push_back(fewest);
    }
    // Each level is compared with the one before it; equal counts pass, a drop in swipes or items
    // does not.
    for (size_t i = 1; i < fewestPerLevel.size(); ++i) {
        EXPECT_GE(fewestPerLevel[i], fewestPerLevel[i - 1]) << "level " << i + 1 << " takes no fewer swipes";
        EXPECT_GE(itemsPerLevel[i], itemsPerLevel[i - 1]);
    }
    // Strictly more than three times: if the first level takes 4 swipes, the last needs at least
    // 13.
    EXPECT_GT(fewestPerLevel.back(), 3 * fewestPerLevel.front()) << "the last levels take many more swipes";
    // Comparing whole sets checks two things: no row moves diagonally, stays put or skips a cell,
    // and each of the four directions is used somewhere.
    EXPECT_EQ(directions, (std::set<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}));
    EXPECT_GT(movesBack, 0);
    EXPECT_GT(hints, 0);
}

TEST_F(ShippedContent, TheRoomOffersNamedAndFallbackPlacesAndTapAnimatedProps) {
    Build(0);
    bool named = false, fallback = false;
    // The conditional picks which of the two flags is set, so one pass over the places finds both
    // kinds.
    for (auto& place : Manager().places) (place->objectName.empty() ? fallback : named) = true;
    EXPECT_TRUE(named);
    EXPECT_TRUE(fallback);

    int props = 0;
    for (InteractiveElement* prop : FindObjectsOfType<InteractiveElement>()) {
        SCOPED_TRACE(prop->GetName());
        ++props;
        EXPECT_NE(prop->GetComponent<Collider>(), nullptr);
        const auto* animator = prop->GetComponent<Animator>();
        ASSERT_TRUE(animator && animator->controller);
        // With a single name each tap would replay the same state, so two are needed for taps to
        // show a change.
        EXPECT_GE(prop->animationName.size(), 2u);
        for (const auto& name : prop->animationName) {
            const AnimatorState* state = StateNamed(*animator->controller, name);
            ASSERT_NE(state, nullptr) << name;
            EXPECT_TRUE(state->clip);
            // The opposite of the folding states, whose speed is 0 because the swipe sets their
            // time.
            EXPECT_GT(state->speed, 0.0f) << "a tap plays the state through";
        }
        // A press looks for an item on the parent of the collider it hits, so an item there would
        // be picked up by a tap on the prop. A prop without a parent passes.
        EXPECT_EQ(prop->transform().parent() ? prop->transform().parent()->GetComponent<Item>() : nullptr, nullptr);
    }
    EXPECT_GE(props, 2);
}

}  // namespace
