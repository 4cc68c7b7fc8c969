// The shipped levels and props keep what the folding code expects of them, every item can be
// folded, the levels' difficulty rises with rests, and items lying over each other never pass
// through each other, the one on top taking the press.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/interactive_element.h"
#include "game/level.h"
#include "game/player.h"
#include "game/shirt_part.h"
#include "platform/animation/animator_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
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

// The cells the part's table reaches from where it lies.
int ReachableCells(const FoldablePart& part) {
    std::set<std::pair<int, int>> seen{{part.progress.x, part.progress.y}};
    std::deque<Vec2i> open{part.progress};
    while (!open.empty()) {
        const Vec2i cell = open.front();
        open.pop_front();
        for (const auto& row : part.foldSituations)
            if (row.startProgress == cell && seen.insert({row.endProgress.x, row.endProgress.y}).second)
                open.push_back(row.endProgress);
    }
    return static_cast<int>(seen.size());
}

// A level's difficulty as the README's table gives it: its fewest swipes, fold parts and items
// once each, and twice each wrong branch (a cell the table reaches off the way to the correct
// move, which must be undone).
struct Difficulty {
    int swipes = 0, parts = 0, items = 0, branches = 0;
    int value() const { return swipes + parts + items + 2 * branches; }
};

// The rules the curve keeps, checked over a list of difficulties in play order; an empty text
// when all hold, else the first broken.
std::string BrokenCurveRule(const std::vector<int>& d) {
    if (d.size() < 20) return "fewer than twenty levels";
    int hardest = d[0];
    for (size_t i = 1; i < d.size(); ++i) {
        if (10 * d[i] < 7 * hardest) return "level " + std::to_string(i + 1) + " rests below 70 % of the hardest before it";
        if (i >= 2 && d[i] < d[i - 1] && d[i - 1] < d[i - 2])
            return "level " + std::to_string(i + 1) + " is the third easier level in a row";
        hardest = std::max(hardest, d[i]);
    }
    for (size_t block = 10; block + 10 <= d.size(); block += 10)
        if (*std::max_element(d.begin() + block, d.begin() + block + 10) <=
            *std::max_element(d.begin() + block - 10, d.begin() + block))
            return "the hardest of levels " + std::to_string(block + 1) + " to " + std::to_string(block + 10) +
                   " is no harder than the hardest of the ten before";
    if (*std::min_element(d.end() - 10, d.end()) <= *std::max_element(d.begin(), d.begin() + 10))
        return "one of the last ten levels is no harder than the hardest of the first ten";
    return "";
}

// The pointer refers into the controller's own list and is null when no state has the name.
const AnimatorState* StateNamed(const AnimatorController& controller, const std::string& name) {
    for (const auto& s : controller.states)
        if (s.name == name) return &s;
    return nullptr;
}

class ShippedContent : public tidyfold_test::ShippedGameTest {};

TEST_F(ShippedContent, EveryItemHasItsPartsAnimatorsCollidersAndAWayToFoldEachPart) {
    Build(0);
    const int templates = static_cast<int>(Manager().levels.size());
    ASSERT_GE(templates, 4);
    std::vector<int> fewestPerLevel, difficulties;
    std::set<std::pair<int, int>> directions;
    int movesBack = 0, hints = 0;
    for (int index = 0; index < templates; ++index) {
        Build(index);
        SCOPED_TRACE(Manager().levels[static_cast<size_t>(index)].Load()->GetName());
        int fewest = 0;
        Difficulty difficulty;
        difficulty.items = static_cast<int>(Manager().items.size());
        for (auto& item : Manager().items) {
            SCOPED_TRACE(item->GetName());
            Foldable* foldable = item->FoldController();
            ASSERT_NE(foldable, nullptr);
            EXPECT_EQ(item->PickCollider(), foldable->GetComponent<Collider>()) << "the pick collider comes first";
            EXPECT_EQ(foldable->item.get(), item.get());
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
                    for (const auto& back : part->foldSituations)
                        movesBack += back.startProgress == row.endProgress && back.endProgress == row.startProgress;
                }
                const int moves = FewestMoves(*part);
                EXPECT_GT(moves, 0) << "the correct move " << part->correctMove << " can be reached";
                fewest += moves;
                ++difficulty.parts;
                difficulty.branches += ReachableCells(*part) - (moves + 1);
                // Presses find the part on the parent or grandparent of its colliders, which are
                // off while the item lies in the room.
                const auto colliders = part->GetComponentsInChildren<Collider>(true);
                EXPECT_FALSE(colliders.empty());
                for (const Collider* c : colliders) {
                    const Transform* p = c->transform().parent();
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
                EXPECT_EQ(foldable->foldables.front()->GetComponentInChildren<SpriteRenderer>(true), sprite);
            }
        }
        fewestPerLevel.push_back(fewest);
        difficulty.swipes = fewest;
        difficulties.push_back(difficulty.value());
    }
    EXPECT_EQ(BrokenCurveRule(difficulties), "");
    EXPECT_GT(fewestPerLevel.back(), 3 * fewestPerLevel.front()) << "the last levels take many more swipes";
    EXPECT_EQ(directions, (std::set<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}));
    EXPECT_GT(movesBack, 0);
    EXPECT_GT(hints, 0);
}

TEST(DifficultyCurve, RisesWithShortRestsAboveAFloor) {
    auto rising = [](int from) {  // sixty levels: a trend, two up, a peak, two rests
        std::vector<int> d;
        for (int i = 0; i < 60; ++i) d.push_back(from + i / 2 + std::vector<int>{0, 2, 3, -2, -1}[i % 5]);
        return d;
    };
    struct Case {
        const char* what;
        std::vector<int> difficulties;
        const char* broken;  // the start of the rule it breaks, or empty
    };
    std::vector<Case> cases{{"a rise with rests", rising(20), ""}, {"too short", {1, 2, 3}, "fewer than twenty"}};
    auto slide = rising(20);
    slide[32] = slide[31] - 1, slide[33] = slide[32] - 1;
    cases.push_back({"a slide of three", slide, "level 34 is the third easier"});
    auto deep = rising(20);
    deep[40] = 25;
    cases.push_back({"a rest too deep", deep, "level 41 rests below 70 %"});
    std::vector<int> flat(60, 20);
    cases.push_back({"a plateau", flat, "the hardest of levels 11 to 20"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string broken = BrokenCurveRule(c.difficulties);
        if (*c.broken == 0) EXPECT_EQ(broken, "");
        else EXPECT_EQ(broken.rfind(c.broken, 0), 0u) << broken;
    }
}

// The outline seen from above (x, z) of a box collider's top face, and its lowest and highest y.
struct Footprint {
    std::vector<Vec2> corners;
    float bottom = 0, top = 0;
};

Footprint FootprintOf(const BoxCollider& box) {
    Footprint f;
    f.bottom = 1e9f, f.top = -1e9f;
    for (float sy : {-0.5f, 0.5f})
        for (auto [sx, sz] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
            const Vec3 p =
                box.transform().TransformPoint(box.center + Vec3{sx * box.size.x, sy * box.size.y, sz * box.size.z});
            if (sy > 0) f.corners.push_back({p.x, p.z});
            f.bottom = std::min(f.bottom, p.y), f.top = std::max(f.top, p.y);
        }
    return f;
}

bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {  // convex, either winding
    int sign = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s && sign && s != sign) return false;
        if (s) sign = s;
    }
    return true;
}

// Points of the first outline inside the second, from a grid over the first.
std::vector<Vec2> SharedPoints(const Footprint& a, const Footprint& b) {
    std::vector<Vec2> out;
    for (int i = 1; i < 12; ++i)
        for (int j = 1; j < 12; ++j) {
            const float u = static_cast<float>(i) / 12, v = static_cast<float>(j) / 12;
            const Vec2 p = a.corners[0] + (a.corners[1] - a.corners[0]) * u + (a.corners[3] - a.corners[0]) * v;
            if (Inside(b.corners, p)) out.push_back(p);
        }
    return out;
}

TEST_F(ShippedContent, ItemsLyingOverEachOtherNeverPassThroughAndTheTopOneTakesThePress) {
    Build(0);
    const int templates = static_cast<int>(Manager().levels.size());
    int overlaps = 0, onFloor = 0, turned = 0;
    for (int index = 0; index < templates; ++index) {
        Build(index);
        SCOPED_TRACE(Manager().levels[static_cast<size_t>(index)].Load()->GetName());
        std::vector<std::pair<Item*, Footprint>> items;
        for (auto& item : Manager().items) {
            const auto* box = ObjectCast<BoxCollider>(item->PickCollider());
            ASSERT_NE(box, nullptr);
            items.emplace_back(item.get(), FootprintOf(*box));
            onFloor += item->transform().position().y < 0.02f;  // the rug's top
            turned += std::fabs(std::remainder(item->transform().eulerAngles().y, 360.0f)) > 10;
        }
        for (size_t a = 0; a < items.size(); ++a)
            for (size_t b = 0; b < items.size(); ++b) {
                if (a == b) continue;
                const auto& [upper, over] = items[a];
                const auto& [lower, under] = items[b];
                if (over.bottom < under.bottom) continue;  // each pair once, the higher first
                const auto shared = SharedPoints(over, under);
                if (shared.empty()) continue;
                SCOPED_TRACE(upper->GetName() + " over " + lower->GetName());
                ++overlaps;
                EXPECT_GE(over.bottom, under.top) << "the item on top passes through the one below";
                EXPECT_LT(a, b) << "the level lists the item on top first, as a tidy player picks them up";
                // A press on the shared part, seen through the camera, takes the item on top.
                const Vec2 p = shared[shared.size() / 2];
                const Vec3 screen = Camera::main()->WorldToScreenPoint({p.x, over.top, p.y});
                RaycastHit hit;
                ASSERT_TRUE(Player::ScreenRaycast({screen.x, screen.y}, hit));
                EXPECT_NE(hit.collider, lower->PickCollider());
            }
    }
    EXPECT_GE(overlaps, templates / 2) << "most levels start as a mess of items over each other";
    EXPECT_GT(onFloor, 0) << "some items lie on the floor beside the rug";
    EXPECT_GT(turned, templates) << "items lie turned";
}

TEST_F(ShippedContent, TheRoomOffersNamedAndFallbackPlacesAndEachRoomTapAnimatedProps) {
    Build(0);
    bool named = false, fallback = false;
    for (auto& place : Manager().places) (place->objectName.empty() ? fallback : named) = true;
    EXPECT_TRUE(named);
    EXPECT_TRUE(fallback);

    for (const int levelsWon : {0, 20, 40}) {  // the first level of each room
        Build(levelsWon);
        SCOPED_TRACE("Level " + std::to_string(levelsWon));
        int props = 0;
        for (InteractiveElement* prop : FindObjectsOfType<InteractiveElement>()) {
            SCOPED_TRACE(prop->GetName());
            ++props;
            EXPECT_NE(prop->GetComponent<Collider>(), nullptr);
            const auto* animator = prop->GetComponent<Animator>();
            ASSERT_TRUE(animator && animator->controller);
            EXPECT_GE(prop->animationName.size(), 2u);
            for (const auto& name : prop->animationName) {
                const AnimatorState* state = StateNamed(*animator->controller, name);
                ASSERT_NE(state, nullptr) << name;
                EXPECT_TRUE(state->clip);
                EXPECT_GT(state->speed, 0.0f) << "a tap plays the state through";
            }
            EXPECT_EQ(prop->transform().parent() ? prop->transform().parent()->GetComponent<Item>() : nullptr, nullptr);
        }
        EXPECT_GE(props, 2);
    }
}

}  // namespace
