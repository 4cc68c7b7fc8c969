/*
 * Plays levels as coroutine scripts that act on the game through two shared values alone, the
 * pointer's position and whether it is held. PlayLevel waits for a level ready to start and taps
 * it, then looks at the desk again each round: it carries an item over, swipes along a hint arrow,
 * or puts a folded item away. Scripts give up control at every awaited frame, so whatever they
 * read from the scene is from the frame they resume in. A script that cannot go on throws, and
 * RunScreenAutoplay turns the bot's end state into an exit status.
 */
#include "app/screen_bot.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/bot_run.h"
#include "app/bot_script.h"
#include "game/desk.h"
#include "game/fold_hints.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/high_light.h"
#include "game/item.h"
#include "game/landing_mark.h"
#include "game/level.h"
#include "game/level_preference.h"
#include "game/player.h"
#include "platform/backend/headless.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace tidyfold {
namespace {

using platform::Collider;
using platform::Input;
using platform::RaycastHit;
using platform::Ref;
using platform::Vec2;
using platform::Vec3;

Vec2 ScreenSize() { return {static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())}; }

bool OnScreen(Vec2 p, float margin = 4) {
    const Vec2 size = ScreenSize();
    return p.x >= margin && p.y >= margin && p.x <= size.x - margin && p.y <= size.y - margin;
}

// A control of the UI lies under the point: a press there is not meant for the room.
bool ControlAt(Vec2 p) {
    // Only the front target counts. The search goes up through its parents, so a label drawn on a
    // button counts as the button, while a plain picture in front of one does not.
    auto targets = platform::EventSystem::RaycastAll(p);
    return !targets.empty() && targets.front()->GetComponentInParent<platform::Button>() != nullptr;
}

// Drops the depth. It needs a main camera, which PressPointOn tests for before calling.
Vec2 ToScreen(Vec3 world) {
    const Vec3 s = platform::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// How far DropOnMark keeps the finger below the point it aims at: 60 pixels on a screen 800 high,
// 120 on one 1600 high.
float Raise() { return ScreenSize().y * 60.0f / 800.0f; }

// A point of the screen where a press meets the collider first (its top face, centre first).
std::optional<Vec2> PressPointOn(const Collider& collider) {
    // Only box colliders have the top face sampled below; any other shape gives no point.
    const auto* box = ObjectCast<platform::BoxCollider>(&collider);
    if (!box || !platform::Camera::main()) return std::nullopt;
    // The offsets are fractions of the full box size, so 0.3 stays inside the edge at 0.5. A box 2
    // wide is tried at its centre and 0.6 to either side, nine points in all.
    for (float u : {0.0f, -0.3f, 0.3f})
        for (float v : {0.0f, -0.3f, 0.3f}) {
            const Vec2 p = ToScreen(box->transform().TransformPoint(
                {box->center.x + u * box->size.x, box->center.y + box->size.y / 2, box->center.z + v * box->size.z}));
            if (!OnScreen(p) || ControlAt(p)) continue;
            RaycastHit hit;
            // The game's own raycast must meet this very collider first, so a point covered by
            // another object is passed over.
            if (Player::ScreenRaycast(p, hit) && hit.collider == &collider) return p;
        }
    return std::nullopt;
}

// A hint arrow as the screen shows it: where it lies and which way it points (screen pixels,
// y up), along the screen's nearer axis.
struct Arrow {
    Vec2 at;
    Vec2 way;
};

// Projects the arrow's position and a point one unit ahead of it, then keeps the larger axis of
// the difference as a unit step. A difference of (30, -40) becomes (0, -1); a tie counts as
// vertical.
Arrow ReadArrow(const platform::Transform& arrow) {
    const Vec2 at = ToScreen(arrow.position());
    const Vec2 d = ToScreen(arrow.position() + arrow.forward()) - at;
    if (std::fabs(d.x) > std::fabs(d.y)) return {at, {d.x > 0 ? 1.0f : -1.0f, 0}};
    return {at, {0, d.y > 0 ? 1.0f : -1.0f}};
}

// The arrow the game shows now: its own hint, or the arrow of the second level under an item.
std::optional<Arrow> ShownArrow() {
    if (const FoldHints* hints = platform::FindObjectOfType<FoldHints>())
        if (hints->arrow && hints->arrow->sceneObject().activeInHierarchy()) return ReadArrow(*hints->arrow);
    // Reached only when the game's own hint is not showing. The sprite's parent, not the sprite,
    // gives the position and direction, so a sprite without a parent is skipped.
    for (const platform::SpriteRenderer* sprite : platform::FindObjectsOfType<platform::SpriteRenderer>())
        if (sprite->sceneObject().activeInHierarchy())
            if (const platform::Transform* hint = sprite->transform().parent()) return ReadArrow(*hint);
    return std::nullopt;
}

std::runtime_error Failure(const std::string& what) { return std::runtime_error(what); }

}  // namespace

struct ScreenBot::Impl : BotRun {
    // A swipe covers 3 steps of 10 pixels, then 10 of 12: 150 pixels over 13 frames, whatever the
    // size of the screen.
    static constexpr int kDragFrames = 10;
    static constexpr float kSwipeStartStep = 10;
    static constexpr int kSwipeStartFrames = 3;
    static constexpr float kScrubStep = 12;
    static constexpr int kScrubFrames = 10;
    static constexpr int kAfterSwipeFrames = 6;
    static constexpr int kSettleFrames = 120;
    static constexpr int kArrowWaitFrames = 600;  // longer than the pause after which a hint comes

    // The owner declares onLevelEnd before impl_, so it is already constructed when read here and
    // is destroyed after the Impl.
    Impl(ScreenBot& owner, int levelCount, int limit) : BotRun(levelCount, limit, owner.onLevelEnd), bot(owner) {
        runner.Start(PlayAll());
    }

    ScreenBot& bot;

    auto Frame() { return runner.NextFrame(); }
    auto Run(Script s) { return runner.Run(std::move(s)); }

    Script Wait(int frames) {
        for (int i = 0; i < frames; ++i) co_await Frame();
    }
    // Yields a frame after setting the state, so a Release that follows cannot undo the press
    // before a frame has passed with it.
    Script Press(Vec2 at) {
        held = true;
        pointer = at;
        co_await Frame();
    }
    Script MoveTo(Vec2 to, int frames) {
        // A copy, since the loop overwrites pointer. With 2 frames the pointer stands halfway,
        // then exactly on the target.
        const Vec2 from = pointer;
        for (int i = 1; i <= frames; ++i) {
            pointer = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
            co_await Frame();
        }
    }
    Script Release() {
        held = false;
        co_await Frame();
    }
    Script Tap(Vec2 at) {
        co_await Run(Press(at));
        co_await Run(Release());
    }

    Script PlayAll() {
        for (int i = 0; i < levelsToPlay; ++i) co_await Run(PlayLevel());
    }

    Script PlayLevel() {
        GameManager* found = nullptr;
        // The search is repeated every frame because the manager may not exist yet, or may still
        // be the one of the level just won.
        while (!(found = platform::FindObjectOfType<GameManager>()) || found->state() != LevelState::WaitingForTap)
            co_await Frame();
        Ref<GameManager> manager = found;
        const int levelsWon = LevelPreference::Get();
        current = {};
        current.level = static_cast<int64_t>(levelsWon) + 1;
        // Templates repeat once all are used. With 3 templates and 7 wins, 7 % 3 is 1, so the
        // index is 2; the added count keeps the result in 1 to 3 even for a negative number. With
        // no templates the division is skipped.
        if (const auto count = static_cast<int>(manager->levels.size()); count > 0)
            current.templateIndex = ((levelsWon % count) + count) % count + 1;
        if (const Level* level = platform::FindObjectOfType<Level>()) current.templateName = level->GetName();
        current.items = static_cast<int>(manager->items.size());
        levelStartFrame = platform::Time::frameCount() + 1;
        inLevel = true;

        co_await Run(Tap(StartPoint(*manager)));
        if (manager->state() != LevelState::Playing) throw Failure("the starting tap did not start the level");
        // An item needing two swipes takes four rounds: to the desk, swipe, swipe, to its place. A
        // drop or swipe that achieved nothing leaves the scene as it was, and the next round tries
        // again; the loop itself sets no bound on rounds.
        while (!manager->items.empty()) {
            Ref<Desk> desk = manager->desk;
            Ref<Item> onDesk = desk ? desk->item : Ref<Item>();
            if (onDesk && onDesk->placeable) co_await Run(DropOnMark(manager, onDesk));
            else if (onDesk) co_await Run(FollowArrow());
            else co_await Run(DropOnMark(manager, FirstOnTheFloor(*manager)));
        }
        if (manager->state() != LevelState::Won) throw Failure("the last item was stored but the level is not won");
        current.won = true;
        EndLevel();
        co_await Run(Tap(RetryPoint(*manager)));
    }

    Vec2 StartPoint(const GameManager& manager) const {
        if (manager.desk)
            if (const auto* collider = manager.desk->GetComponent<Collider>())
                if (auto p = PressPointOn(*collider)) return *p;
        // Used when no point of the desk can be pressed: mid-width, a quarter of the way up, so
        // (240, 200) on a 480 by 800 screen.
        return {ScreenSize().x / 2, ScreenSize().y / 4};
    }

    Vec2 RetryPoint(const GameManager& manager) const {
        const auto* button = manager.wonPanel ? manager.wonPanel->GetComponentInChildren<platform::Button>() : nullptr;
        if (!button) throw Failure("the won panel has no control");
        const platform::Rect r = platform::ScreenRectOf(button->sceneObject());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // Takes the first item in list order whose pick collider is on. It does not test whether the
    // item can be seen; DropOnMark does, and throws if it cannot.
    Ref<Item> FirstOnTheFloor(const GameManager& manager) const {
        for (const Ref<Item>& item : manager.items)
            if (item && item->PickCollider() && item->PickCollider()->enabled()) return item;
        throw Failure("no item can be picked up");
    }

    // Waits for an arrow and swipes the way it shows, from where it lies.
    Script FollowArrow() {
        std::optional<Arrow> arrow;
        // An arrow already showing costs no frame. Otherwise the scene is searched again every
        // frame until the wait runs out.
        for (int i = 0; !(arrow = ShownArrow()); ++i) {
            if (i > kArrowWaitFrames) throw Failure("no hint arrow came on the item on the desk");
            co_await Frame();
        }
        co_await Run(Press(arrow->at));
        // These steps are measured from the arrow, at 10, 20 and 30 pixels; the next loop adds to
        // the pointer, going on from 42 to 150.
        for (int i = 1; i <= kSwipeStartFrames; ++i) {
            pointer = arrow->at + arrow->way * (kSwipeStartStep * static_cast<float>(i));
            co_await Frame();
        }
        for (int i = 1; i <= kScrubFrames; ++i) {
            pointer += arrow->way * kScrubStep;
            co_await Frame();
        }
        co_await Run(Release());
        // Counts swipes made, whether or not the part folded.
        ++current.swipes;
        co_await Run(Wait(kAfterSwipeFrames));
    }

    // Picks the item up and moves it over the lit places (the screen's glowing spots), then over
    // the rest of the screen, until a landing mark shows under it; lets go there.
    Script DropOnMark(Ref<GameManager> manager, Ref<Item> item) {
        const Collider* pick = item->PickCollider();
        const auto at = pick && pick->enabled() ? PressPointOn(*pick) : std::nullopt;
        if (!at) throw Failure("item '" + item->GetName() + "' cannot be picked up where it is seen");
        co_await Run(Press(*at));
        // A second frame with the item held, before the mark and the lit places are looked up.
        co_await Frame();
        const LandingMark* mark = platform::FindObjectOfType<LandingMark>();
        if (!mark) throw Failure("the game shows no landing mark");
        std::vector<Vec2> aims;
        // Lit places go in ahead of the grid, so the sweep of the whole screen starts only if none
        // of them brings up the mark.
        for (const HighLight* light : platform::FindObjectsOfType<HighLight>()) {
            const auto* renderer = light->GetComponent<platform::MeshRenderer>();
            if (renderer && renderer->enabled()) aims.push_back(ToScreen(light->transform().position()));
        }
        const Vec2 size = ScreenSize();
        // A grid of 23 by 11 points between the screen's edges, swept row by row from the bottom.
        for (int row = 1; row < 24; ++row)
            for (int column = 1; column < 12; ++column)
                aims.push_back({size.x * static_cast<float>(column) / 12, size.y * static_cast<float>(row) / 24});
        bool marked = false;
        for (size_t i = 0; i < aims.size() && !marked; ++i) {
            // The aim is where the item should drop, so the finger goes below it. On a screen 800
            // high the lowest grid row, at 33, would put the finger at -27 and is skipped.
            const Vec2 finger{aims[i].x, aims[i].y - Raise()};
            if (!OnScreen(finger) || ControlAt(finger)) continue;
            co_await Run(MoveTo(finger, i == 0 ? kDragFrames : 2));
            co_await Frame();  // the mark drawn for where the finger is
            // Ends the sweep with the pointer still on this spot, which is where the release
            // happens.
            marked = mark->landing() != nullptr;
        }
        co_await Run(Release());
        // Where it went (or back, when no mark came: the next round tries again), it settles.
        co_await Run(Wait(marked ? 20 : 40));
        if (!manager) co_return;
    }
};

std::string FormatScreenLevelLine(const AutoplayLevel& level, int frameLimit) {
    std::string line = "level " + std::to_string(level.level) + ": template " + std::to_string(level.templateIndex) + " (" +
                       level.templateName + "), " + std::to_string(level.items) +
                       (level.items == 1 ? " item, " : " items, ");
    if (level.won) line += std::to_string(level.frames) + " frames, " + std::to_string(level.swipes) + " swipes, won";
    else line += "not won within " + std::to_string(frameLimit) + " frames (" + std::to_string(level.swipes) + " swipes)";
    return line;
}

ScreenBot::ScreenBot(int levels, int frameLimit) : impl_(std::make_unique<Impl>(*this, levels, frameLimit)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
ScreenBot::~ScreenBot() = default;
void ScreenBot::BeforeFrame() { impl_->BeforeFrame(); }
bool ScreenBot::done() const { return impl_->done; }
bool ScreenBot::failed() const { return impl_->failed; }
const std::string& ScreenBot::failure() const { return impl_->failure; }
const std::vector<AutoplayLevel>& ScreenBot::levels() const { return impl_->played; }
int ScreenBot::frameLimit() const { return impl_->frameLimit; }

int RunScreenAutoplay(int levels, std::optional<int> frameCap) {
    ScreenBot bot(levels);
    bot.onLevelEnd = [&](const AutoplayLevel& level) {
        std::printf("%s\n", FormatScreenLevelLine(level, bot.frameLimit()).c_str());
        // Shows each level's line at once even when the output goes to a pipe or file, which would
        // otherwise be buffered.
        std::fflush(stdout);
    };
    platform::HeadlessBackend backend;
    const int frames = backend.Run(
        frameCap.value_or(INT_MAX), [&](int) { bot.BeforeFrame(); }, [&] { return bot.done(); });
    // Tested before done, so a failed run reports its reason and not just a count of frames.
    if (bot.failed()) {
        std::fprintf(stderr, "screen autoplay failed: %s\n", bot.failure().c_str());
        return 1;
    }
    if (!bot.done()) {
        std::fprintf(stderr, "screen autoplay stopped after %d frames, %zu of %d levels played\n", frames,
                     bot.levels().size(), levels);
        return 1;
    }
    std::printf("screen autoplay: %zu levels won in %d frames\n", bot.levels().size(), frames);
    return 0;
}

}  // namespace tidyfold
