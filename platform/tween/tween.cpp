/*
 * Turns each request into a TweenState holding the property, start, target and duration, and hands
 * it to TweenRunner, which keeps and advances it. The start value is read from the transform at
 * the call. A null target yields an empty handle, on which further chained calls do nothing.
 */
#include "platform/tween/tween.h"

#include "platform/tween/tween_runner.h"

namespace platform {
namespace {

TweenHandle StartVector(Ref<Transform> target, TweenState::Property property, Vec3 from, Vec3 to, float duration) {
    if (!target) return {};
    TweenState t;
    t.property = property;
    t.target = target;
    t.fromVector = from;
    t.toVector = to;
    t.duration = duration;
    return TweenRunner::Start(std::move(t));
}

}  // namespace

TweenHandle Tween::Move(Ref<Transform> target, Vec3 worldPosition, float duration) {
    // Needed besides the test in StartVector, because target->position() is evaluated before that
    // call.
    if (!target) return {};
    return StartVector(target, TweenState::Property::Position, target->position(), worldPosition, duration);
}

TweenHandle Tween::Rotate(Ref<Transform> target, Quat worldRotation, float duration) {
    if (!target) return {};
    TweenState t;
    t.property = TweenState::Property::Rotation;
    t.target = target;
    t.fromRotation = target->rotation();
    // Slerp interpolates between unit quaternions, and the caller's may have any length.
    t.toRotation = Quat::Normalize(worldRotation);
    t.duration = duration;
    return TweenRunner::Start(std::move(t));
}

TweenHandle Tween::Rotate(Ref<Transform> target, Vec3 worldEulerDegrees, float duration) {
    return Rotate(target, Quat::Euler(worldEulerDegrees), duration);
}

TweenHandle Tween::Scale(Ref<Transform> target, Vec3 localScale, float duration) {
    if (!target) return {};
    return StartVector(target, TweenState::Property::Scale, target->localScale, localScale, duration);
}

TweenHandle Tween::Scale(Ref<Transform> target, float uniformScale, float duration) {
    return Scale(target, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

bool Tween::IsActive(TweenHandle tween) { return tween.IsActive(); }

void Tween::Kill(TweenHandle tween, bool complete) { tween.Kill(complete); }

int Tween::KillAll(Ref<Transform> target, bool complete) {
    if (!target) return 0;
    // The result counts the tweens that matched at the start, including any that a completion
    // callback ends before their turn.
    return TweenRunner::KillWhere([&](const TweenState& t) { return t.target == target; }, complete);
}

int Tween::KillAll() {
    return TweenRunner::KillWhere([](const TweenState&) { return true; }, false);
}

// Leaves out tweens whose target is gone but which haven't been removed yet; KillAll() does count
// those.
int Tween::ActiveCount() { return TweenRunner::Count(); }

}  // namespace platform
