/*
 * Turns the scene into screen points and plays levels by moving one pointer between them. Before
 * each frame AutoplayBot steps a stack of coroutines: PlayAll awaits PlayLevel, which awaits
 * gestures such as Press and MoveTo, and these set the pointer state that BotRun hands to the
 * input. Points come from sampling the tops of box colliders and casting the player's own ray, so
 * a covered spot is passed over. PlayLevel looks at the manager again on every round instead of
 * keeping a plan, and a failure thrown anywhere below it ends the run.
 */
#include "app/autoplay.h"

#include "app/bot_run.h"
#include "app/bot_script.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <stdexcept>
#include <utility>

#include "game/desk.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "game/level.h"
#include "game/level_preference.h"
#include "game/place.h"
#include "game/player.h"
#include "platform/backend/headless.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/runtime/coroutine.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace tidyfold {
namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Input;
using platform::RaycastHit;
using platform::Ref;
using platform::Vec2;
using platform::Vec2i;
using platform::Vec3;

// --- what the bot sees ----------------------------------------------------------------------

GameManager* Manager() { return platform::FindObjectOfType<GameManager>(); }

Vec2 ScreenSize() { return {static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())}; }

bool OnScreen(Vec2 p, float margin = 4) {
    const Vec2 size = ScreenSize();
    return p.x >= margin && p.y >= margin && p.x <= size.x - margin && p.y <= size.y - margin;
}

// A control of the UI (the debug button, say) lies under the point: a press there is not meant
// for the scene.
bool ControlAt(Vec2 p) {
    // The first target alone counts. The graphic hit may be a child of the button, so the button
    // is sought upwards from it.
    auto targets = platform::EventSystem::RaycastAll(p);
    return !targets.empty() && targets.front()->GetComponentInParent<platform::Button>() != nullptr;
}

Vec2 ToScreen(Vec3 world) {
    const Vec3 s = platform::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Points on the top face of a box collider in world space: its centre first, then a grid.
std::vector<Vec3> TopFacePoints(const BoxCollider& box) {
    std::vector<Vec3> out;
    // Shares of half the box's side: 0.7 on a side of 2 lies 0.7 from the centre, so the 25 points
    // stay clear of the rim.
    const float shares[] = {0, -0.35f, 0.35f, -0.7f, 0.7f};
    for (float u : shares)
        for (float v : shares) {
            const Vec3 local{box.center.x + u * box.size.x / 2, box.center.y + box.size.y / 2,
                             box.center.z + v * box.size.z / 2};
            out.push_back(box.transform().TransformPoint(local));
        }
    // Nearest to the centre first, so callers that take the first point that works press well away
    // from the edges. The sort is stable: points at equal distance keep their grid order, and the
    // centre stays in front.
    std::stable_sort(out.begin(), out.end(), [&](Vec3 a, Vec3 b) {
        const Vec3 c = box.transform().TransformPoint(box.center);
        return (a - c).SqrMagnitude() < (b - c).SqrMagnitude();
    });
    return out;
}

// A screen point over `collider` where a press would reach what `accept` wants, or nothing.
template <typename Accept>
std::optional<Vec2> PressPointOn(const Collider& collider, Accept accept) {
    const auto* box = ObjectCast<BoxCollider>(&collider);
    if (!box || !platform::Camera::main()) return std::nullopt;
    for (Vec3 world : TopFacePoints(*box)) {
        const Vec2 p = ToScreen(world);
        if (!OnScreen(p) || ControlAt(p)) continue;
        RaycastHit hit;
        // The ray is the game's own, so `accept` sees what a press here would meet first, which
        // may be another object in front of this collider.
        if (Player::ScreenRaycast(p, hit) && accept(hit)) return p;
    }
    return std::nullopt;
}

// Where to hold the finger so that the drag point (7.5 % of the screen height above it) lies
// over `target`, the drop's ray meeting it first.
std::optional<Vec2> DropFingerOver(const Collider& target) {
    const auto* box = ObjectCast<BoxCollider>(&target);
    if (!box || !platform::Camera::main()) return std::nullopt;
    // On a screen 1170 pixels high this is 87.75 pixels.
    const float raise = ScreenSize().y * 60.0f / 800.0f;
    for (Vec3 world : TopFacePoints(*box)) {
        const Vec2 over = ToScreen(world);
        // Screen y grows upwards, so the finger goes below the spot to hit. The finger must be on
        // screen and off the controls, while the ray is cast from `over`, where the drop is
        // decided.
        const Vec2 finger{over.x, over.y - raise};
        if (!OnScreen(finger) || ControlAt(finger)) continue;
        RaycastHit hit;
        if (Player::ScreenRaycast(over, hit) && hit.collider == &target) return finger;
    }
    return std::nullopt;
}

// The part that a fold press on this hit selects (the parent's, else the grandparent's).
const FoldablePart* PartPressed(const RaycastHit& hit) {
    // A part on the collider's own object does not count: the search starts one level up and ends
    // after two.
    const platform::Transform* parent = hit.collider->transform().parent();
    if (!parent) return nullptr;
    if (auto* part = parent->GetComponent<FoldablePart>()) return part;
    const platform::Transform* grandparent = parent->parent();
    return grandparent ? grandparent->GetComponent<FoldablePart>() : nullptr;
}

// The first row of the part's table from `cell` one step along `direction` (the part's own
// lookup, from any cell).
const FoldSituation* RowFrom(const FoldablePart& part, Vec2i cell, Vec2i direction) {
    for (const FoldSituation& row : part.foldSituations)
        if (row.startProgress == cell && row.endProgress == cell + direction) return &row;
    return nullptr;
}

// The order settles which of several equally short folds ShortestFold returns. On the screen these
// are right, left, up and down, as ScreenStep flips y.
constexpr Vec2i kDirections[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};

// The fewest swipes that leave the part in its correct situation: a breadth-first search over
// grid cells whose last step is a move named as the correct one.
std::vector<Vec2i> ShortestFold(const FoldablePart& part) {
    if (part.situation == part.correctMove) return {};
    auto key = [](Vec2i c) { return std::pair(c.x, c.y); };
    std::map<std::pair<int, int>, std::pair<Vec2i, Vec2i>> cameFrom;  // cell -> (previous, step)
    std::deque<Vec2i> open{part.progress};
    // The map also serves as the visited set. Entering the start here keeps the search from
    // opening it again when a move leads back to it.
    cameFrom[key(part.progress)] = {part.progress, {0, 0}};
    auto pathTo = [&](Vec2i cell) {
        std::vector<Vec2i> steps;
        while (!(cell == part.progress)) {
            auto [previous, step] = cameFrom[key(cell)];
            steps.insert(steps.begin(), step);
            cell = previous;
        }
        return steps;
    };
    while (!open.empty()) {
        const Vec2i cell = open.front();
        open.pop_front();
        for (Vec2i d : kDirections) {
            const FoldSituation* row = RowFrom(part, cell, d);
            if (!row) continue;
            // The goal is a named move, not a cell, so it is tested before the visited check: a
            // wrong move may lead to the same cell. Suppose "a" goes from (0,0) to (1,0), "b" goes
            // from (1,0) to (1,1), and "b" is correct. From (0,0) the search opens (1,0), meets
            // "b" there and returns the steps (1,0), (0,1).
            if (row->animationName == part.correctMove) {
                auto steps = pathTo(cell);
                steps.push_back(d);
                return steps;
            }
            // emplace keeps the first entry, which is a shortest way to that cell, and refuses
            // later ones. This also ends the search on tables whose moves go back and forth.
            if (cameFrom.emplace(key(row->endProgress), std::pair(cell, d)).second) open.push_back(row->endProgress);
        }
    }
    throw std::runtime_error("fold part '" + part.GetName() + "' cannot reach its correct move '" + part.correctMove + "'");
}

// The screen direction of a grid step (the grid's y points down the screen).
Vec2 ScreenStep(Vec2i direction) { return {static_cast<float>(direction.x), static_cast<float>(-direction.y)}; }

// The limit is squared, so it stands for a distance of 0.0001.
bool Near(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() < 1e-8f; }

std::runtime_error Failure(const std::string& what) { return std::runtime_error(what); }

}  // namespace

// --- the bot --------------------------------------------------------------------------------

struct AutoplayBot::Impl : BotRun {
    // Frames of a drag, pixels per frame of a swipe (to pass the 25-pixel threshold, then to
    // scrub the move through), frames to wait for something to settle.
    static constexpr int kDragFrames = 12;
    // Three steps of 10 make 30 pixels, just past the threshold. The ten scrub steps of 12 add
    // 120, so a swipe covers 150 pixels.
    static constexpr float kSwipeStartStep = 10;
    static constexpr int kSwipeStartFrames = 3;
    static constexpr float kScrubStep = 12;
    static constexpr int kScrubFrames = 10;
    static constexpr int kSettleFrames = 120;

    // Start stores the suspended coroutine, and none of it runs until the first BeforeFrame. The
    // callback is bound by reference, so one assigned to `onLevelEnd` after construction is still
    // called.
    Impl(AutoplayBot& owner, int levelCount, int limit) : BotRun(levelCount, limit, owner.onLevelEnd), bot(owner) {
        runner.Start(PlayAll());
    }

    AutoplayBot& bot;

    auto Frame() { return runner.NextFrame(); }
    auto Run(Script s) { return runner.Run(std::move(s)); }

    // --- gestures -------------------------------------------------------------------------

    Script Press(Vec2 at) {
        // A frame passes with the finger down here before the pointer moves on, so the game gets
        // the press at this spot and not at a later one.
        held = true;
        pointer = at;
        co_await Frame();
    }

    // Starts from wherever the pointer is. The last step has a share of exactly 1, so the move
    // ends on `to`; with 12 frames, a quarter of the way is done after 3.
    Script MoveTo(Vec2 to, int frames) {
        const Vec2 from = pointer;
        for (int i = 1; i <= frames; ++i) {
            pointer = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
            co_await Frame();
        }
    }

    // The pointer keeps its last position, so the release happens where the drag ended.
    Script Release() {
        held = false;
        co_await Frame();
    }

    Script Tap(Vec2 at) {
        co_await Run(Press(at));
        co_await Run(Release());
    }

    // The condition is tested before each wait, so one that already holds costs no frame;
    // otherwise the wait fails after 121 frames. A condition may refer to the caller's locals,
    // since the caller stays suspended until this script ends.
    template <typename Condition>
    Script WaitUntil(Condition condition, std::string what) {
        for (int i = 0; !condition(); ++i) {
            if (i > kSettleFrames) throw Failure("waited in vain for " + what);
            co_await Frame();
        }
    }

    // --- a level --------------------------------------------------------------------------

    Script PlayAll() {
        for (int i = 0; i < levelsToPlay; ++i) co_await Run(PlayLevel());
    }

    Script PlayLevel() {
        // The level is built and shown, waiting for the starting tap.
        while (!Manager() || Manager()->state() != LevelState::WaitingForTap) co_await Frame();
        Ref<GameManager> manager = Manager();
        const int levelsWon = LevelPreference::Get();
        current = {};
        current.level = static_cast<int64_t>(levelsWon) + 1;  // "Level" may be the largest int
        // The stored level wraps round the templates: 7 levels won with 5 templates gives template
        // 3. The added `count` brings a negative value into range, so -1 gives 5, and an empty
        // list leaves the index at 0.
        if (const auto count = static_cast<int>(manager->levels.size()); count > 0)
            current.templateIndex = ((levelsWon % count) + count) % count + 1;
        if (const Level* level = platform::FindObjectOfType<Level>()) current.templateName = level->GetName();
        current.items = static_cast<int>(manager->items.size());
        for (const auto& item : manager->items)
            if (const Foldable* foldable = item->FoldController())
                for (const auto& part : foldable->foldables)
                    if (part) current.moves += static_cast<int>(part->foldSituations.size());
        // The tap below is pressed in the coming frame, hence the added one.
        levelStartFrame = platform::Time::frameCount() + 1;
        // From here the frame limit applies and Fail records `current`, so its fields are filled
        // in first.
        inLevel = true;

        co_await Run(Tap(StartPoint(*manager)));
        if (manager->state() != LevelState::Playing) throw Failure("the starting tap did not start the level");

        // Each round does one stage for one item, chosen from the present state: carry it to the
        // desk, fold it or store it. After a drag that went back or a refused fold, the next round
        // tries again, until the frame limit ends the level.
        while (!manager->items.empty()) {
            Ref<Item> item = manager->items.front();
            Ref<Desk> desk = manager->desk;
            if (desk && desk->item && !desk->item->placeable) item = desk->item;  // finish what lies there
            if (item->placeable) co_await Run(Store(manager, item));
            else if (desk->item != item.get()) co_await Run(ToDesk(manager, item));
            else co_await Run(FoldParts(item));
        }
        if (manager->state() != LevelState::Won) throw Failure("the last item was stored but the level is not won");

        current.won = true;
        EndLevel();

        // Tapped after the level is recorded, so these frames are not counted and a failure here
        // does not record the level a second time.
        co_await Run(Tap(RetryPoint(*manager)));
    }

    // Somewhere on the start panel over no item and no prop: the desk.
    Vec2 StartPoint(const GameManager& manager) const {
        // Without a desk, or with one that offers no free point, a fixed point serves: the middle
        // of the screen a quarter of the way up, (270, 292.5) at 540x1170.
        if (manager.desk)
            if (const auto* collider = manager.desk->GetComponent<Collider>())
                if (auto p = PressPointOn(*collider, [&](const RaycastHit& hit) { return hit.collider == collider; }))
                    return *p;
        const Vec2 size = ScreenSize();
        return {size.x / 2, size.y / 4};
    }

    Vec2 RetryPoint(const GameManager& manager) const {
        const auto* button = manager.wonPanel ? manager.wonPanel->GetComponentInChildren<platform::Button>() : nullptr;
        if (!button) throw Failure("the won panel has no control");
        const platform::Rect r = platform::ScreenRectOf(button->sceneObject());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // The ray must meet the item's own pick collider first, so an item with something in front of
    // it fails here instead of the wrong thing being lifted.
    Vec2 PickPoint(const Item& item) const {
        const Collider* pick = item.PickCollider();
        if (!pick || !pick->enabled()) throw Failure("item '" + item.GetName() + "' cannot be picked");
        auto p = PressPointOn(*pick, [&](const RaycastHit& hit) { return hit.collider == pick; });
        if (!p) throw Failure("item '" + item.GetName() + "' is hidden from the camera");
        return *p;
    }

    Script ToDesk(Ref<GameManager> manager, Ref<Item> item) {
        Ref<Desk> desk = manager->desk;
        const Collider* deskCollider = desk->GetComponent<Collider>();
        if (!deskCollider || !deskCollider->enabled()) throw Failure("the desk is not free");
        const Vec2 press = PickPoint(*item);
        const auto drop = DropFingerOver(*deskCollider);
        if (!drop) throw Failure("the desk is hidden from the camera");
        co_await Run(Press(press));
        co_await Run(MoveTo(*drop, kDragFrames));
        co_await Run(Release());
        if (desk->item != item.get()) co_return;  // it went back; the next round tries again
        // Waits until the item has reached its placement, so that the press points sampled next
        // fit where it rests. An empty `item` ends the wait too.
        const Vec3 target = desk->placement->position();
        co_await Run(WaitUntil([&] { return !item || Near(item->transform().position(), target); },
                               "the item to settle on the desk"));
    }

    // Folds part by part in list order; a part already in its correct situation has an empty plan
    // and is skipped. It may return with the item unfinished. PlayLevel then calls it again, and
    // the new plan starts from the cell the part is really in.
    Script FoldParts(Ref<Item> item) {
        Ref<Foldable> foldable = item->FoldController();
        if (!foldable) throw Failure("item '" + item->GetName() + "' has no fold controller");
        for (const Ref<FoldablePart>& part : foldable->foldables) {
            if (!part) continue;
            for (Vec2i step : ShortestFold(*part)) {
                const Vec2i before = part->progress;
                co_await Run(Swipe(foldable, part, step));
                if (!item || item->placeable) co_return;
                if (!(part->progress == before + step)) co_return;  // refused or snapped back: plan again
            }
        }
    }

    Script Swipe(Ref<Foldable> foldable, Ref<FoldablePart> part, Vec2i step) {
        const FoldablePart* wanted = part.get();
        const Collider* onPart = nullptr;
        std::optional<Vec2> press;
        // Takes the first collider with a spot whose press selects this part. The ray may meet a
        // different collider there, as long as PartPressed leads to the same part.
        for (const Collider* c : part->GetComponentsInChildren<Collider>()) {
            if (!c->enabled()) continue;
            press = PressPointOn(*c, [&](const RaycastHit& hit) { return PartPressed(hit) == wanted; });
            if (press) {
                onPart = c;
                break;
            }
        }
        if (!onPart) throw Failure("fold part '" + part->GetName() + "' cannot be pressed");
        const Vec2 direction = ScreenStep(step);
        co_await Run(Press(*press));
        for (int i = 1; i <= kSwipeStartFrames; ++i) {
            pointer = *press + direction * (kSwipeStartStep * static_cast<float>(i));
            co_await Frame();
        }
        for (int i = 1; i <= kScrubFrames; ++i) {
            pointer += direction * kScrubStep;
            co_await Frame();
        }
        co_await Run(Release());
        // Counted before the wait, so a refused swipe, or one whose move does not end, still shows
        // in the level's line.
        ++current.swipes;
        co_await Run(WaitUntil([&] { return !foldable || !foldable->moving; }, "a fold move to end"));
    }

    Script Store(Ref<GameManager> manager, Ref<Item> item) {
        // Unlike in ToDesk, the press comes before the target is sought: a place that takes the
        // item is known by its enabled collider, and the game needs the press's frame to enable
        // it.
        co_await Run(Press(PickPoint(*item)));
        // The places that take the item are lit (and only theirs accept it).
        const Place* lit = nullptr;
        for (const Ref<Place>& place : manager->places) {
            const Collider* c = place ? place->GetComponent<Collider>() : nullptr;
            if (c && c->enabled()) {
                lit = place.get();
                break;
            }
        }
        if (!lit) throw Failure("no place takes item '" + item->GetName() + "'");
        const auto drop = DropFingerOver(*lit->GetComponent<Collider>());
        if (!drop) throw Failure("place '" + lit->GetName() + "' is hidden from the camera");
        const Vec3 target = lit->placement->position();
        co_await Run(MoveTo(*drop, kDragFrames));
        co_await Run(Release());
        // Storing the last item wins the level, and then there is nothing to wait for; PlayLevel
        // checks the state itself.
        if (!manager || manager->state() == LevelState::Won) co_return;
        co_await Run(WaitUntil([&] { return !item || Near(item->transform().position(), target); },
                               "the item to settle in its place"));
    }
};

std::string FormatLevelLine(const AutoplayLevel& level, int frameLimit) {
    std::string line = "level " + std::to_string(level.level) + ": template " + std::to_string(level.templateIndex) + " (" +
                       level.templateName + "), " + std::to_string(level.items) +
                       (level.items == 1 ? " item, " : " items, ") + std::to_string(level.moves) + " moves, ";
    if (level.won) line += std::to_string(level.frames) + " frames, " + std::to_string(level.swipes) + " swipes, won";
    else line += "not won within " + std::to_string(frameLimit) + " frames (" + std::to_string(level.swipes) + " swipes)";
    return line;
}

// `onLevelEnd` is declared before `impl_`, so it exists when Impl binds its reference and is
// destroyed after Impl.
AutoplayBot::AutoplayBot(int levels, int frameLimit) : impl_(std::make_unique<Impl>(*this, levels, frameLimit)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::BeforeFrame() { impl_->BeforeFrame(); }
bool AutoplayBot::done() const { return impl_->done; }
bool AutoplayBot::failed() const { return impl_->failed; }
const std::string& AutoplayBot::failure() const { return impl_->failure; }
const std::vector<AutoplayLevel>& AutoplayBot::levels() const { return impl_->played; }
int AutoplayBot::frameLimit() const { return impl_->frameLimit; }

int RunAutoplay(int levels, std::optional<int> frameCap) {
    AutoplayBot bot(levels);
    bot.onLevelEnd = [&](const AutoplayLevel& level) {
        std::printf("%s\n", FormatLevelLine(level, bot.frameLimit()).c_str());
        // Flushed so that a line shows up as its level ends, even when the output goes to a pipe.
        std::fflush(stdout);
    };
    platform::HeadlessBackend backend;
    const int frames = backend.Run(
        frameCap.value_or(INT_MAX), [&](int) { bot.BeforeFrame(); }, [&] { return bot.done(); });
    // Fail sets `done` as well, so failure is checked first. A run that is neither failed nor done
    // has hit the frame cap, which also gives status 1.
    if (bot.failed()) {
        std::fprintf(stderr, "autoplay failed: %s\n", bot.failure().c_str());
        return 1;
    }
    if (!bot.done()) {
        std::fprintf(stderr, "autoplay stopped after %d frames, %zu of %d levels played\n", frames, bot.levels().size(),
                     levels);
        return 1;
    }
    std::printf("autoplay: %zu levels won in %d frames\n", bot.levels().size(), frames);
    return 0;
}

}  // namespace tidyfold
