/*
 * Turns a swipe into a move: FindMove picks the table row, TurnByTable starts MoveRoutine, and
 * that scrubs the animator with the pointer, then snaps to an end. The routine raises the
 * controller's `moving` flag when it begins and calls ControlMoves when it ends, which lowers the
 * flag again.
 */
#include "game/foldable_part.h"

#include <algorithm>
#include <cmath>

#include "game/foldable.h"
#include "game/level_preference.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/haptics.h"

using platform::Input;
using platform::Vec2;
using platform::Vec2i;

namespace {

// The "Level" value on which the folding hint is shown (and hidden again by the first move).
constexpr int kHintLevel = 1;
constexpr int kDefaultLayer = 0;

Vec2 PointerPoint() {
    const auto p = Input::PointerPosition();
    return {p.x, p.y};
}

float MoveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

void Pose(platform::Animator* animator, const std::string& state, float normalizedTime) {
    if (animator) animator->Play(state, kDefaultLayer, normalizedTime);
}

}  // namespace

void FoldablePart::Turn(Vec2i) {}

const FoldSituation* FoldablePart::FindMove(Vec2i direction) const {
    // From cell (1, 0) a swipe down, (0, 1), looks for a row that ends at (1, 1).
    const Vec2i target = progress + direction;
    for (const FoldSituation& row : foldSituations)
        if (row.startProgress == progress && row.endProgress == target) return &row;
    return nullptr;
}

void FoldablePart::TurnByTable(Vec2i direction) {
    // Without a matching row no routine starts, so `moving` stays down and the controller goes on
    // reading the pointer.
    if (const FoldSituation* row = FindMove(direction)) StartRoutine(MoveRoutine(row->animationName, direction));
}

// The name is taken by value: the coroutine keeps its own copy across the frames it waits.
platform::Routine FoldablePart::MoveRoutine(std::string animationName, Vec2i direction) {
    if (parent) parent->moving = true;
    // Travel is measured from here, so the pixels of the swipe that chose the move do not count
    // towards it.
    Vec2 previous = PointerPoint();
    float movement = 0;
    if (LevelPreference::Get() == kHintLevel)
        if (auto* hint = GetComponentInChildren<platform::SpriteRenderer>(true))
            if (platform::Transform* holder = hint->transform().parent()) holder->sceneObject().SetActive(false);
    auto* animator = GetComponent<platform::Animator>();

    // Scrubbing under the finger, from the start frame on.
    while (Input::PointerHeld()) {
        const Vec2 now = PointerPoint();
        const Vec2 delta = now - previous;
        // A vertical move has direction.x 0 and so takes the second branch: 30 pixels up with (0,
        // -1) gives 30 * -1 / -100 = 0.3. A horizontal move without x travel lands there too, but
        // its direction.y of 0 adds nothing.
        const float along = delta.x * static_cast<float>(direction.x);
        if (along != 0) movement += along / kPixelsPerMove;
        else movement += delta.y * static_cast<float>(direction.y) / -kPixelsPerMove;
        // Clamping each frame drops travel beyond an end: after 150 pixels forward, 10 pixels back
        // give 0.9 at once.
        movement = std::clamp(movement, 0.0f, 1.0f);
        Pose(animator, animationName, movement);
        previous = now;
        co_await platform::NextFrame{};
    }

    // Released: on to the nearer end; exactly half way goes back.
    const float target = movement > 0.5f ? 1.0f : 0.0f;
    // The exact comparison ends because MoveTowards returns the target itself once it is within a
    // step. A move already at its end skips the loop.
    while (movement != target) {
        movement = MoveTowards(movement, target, kSnapStep);
        Pose(animator, animationName, movement);
        co_await platform::NextFrame{};
    }
    platform::Haptics::Medium();
    if (target == 1.0f) {
        situation = animationName;
        progress += direction;
    }
    // Comes after the new situation is stored, since ControlMoves compares the situations to
    // decide whether folding is complete.
    if (parent) parent->ControlMoves();
}

BOOST_DESCRIBE_STRUCT(FoldablePart, (platform::Behaviour), (foldSituations, situation, correctMove, progress, parent, Turn))
TIDYFOLD_REFLECT_CLASS(FoldablePart)
