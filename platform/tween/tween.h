#pragma once
// Tweens: move, rotate and scale a transform over a duration, in game time.
//
//   - The start value is taken when the tween is made; the target value is reached exactly when
//     the last play ends. A tween made during a frame first advances in the next frame, so a
//     0.25 s tween made at game time T lands at game time T + 0.25.
//   - Tweens advance in the frame loop's animation step, before the animators, by the frame's
//     game-time delta (they follow the time scale and stop while it is 0).
//   - A tween whose target has been destroyed ends quietly: no callback, no log line.
//   - Several tweens may drive the same property; each frame they apply in the order they were
//     made, so the newest wins.
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/object/ref.h"
#include "platform/tween/tween_handle.h"

namespace platform {

class Transform;

class Tween {
public:
    Tween() = delete;

    // To a world position.
    static TweenHandle Move(Ref<Transform> target, Vec3 worldPosition, float duration);
    // To a world rotation, along the shorter arc. Curves that overshoot are held at the ends.
    static TweenHandle Rotate(Ref<Transform> target, Quat worldRotation, float duration);
    static TweenHandle Rotate(Ref<Transform> target, Vec3 worldEulerDegrees, float duration);
    // To an absolute local scale (not a factor of the current one).
    static TweenHandle Scale(Ref<Transform> target, Vec3 localScale, float duration);
    static TweenHandle Scale(Ref<Transform> target, float uniformScale, float duration);

    static bool IsActive(TweenHandle tween);
    static void Kill(TweenHandle tween, bool complete = false);
    // Every tween of this transform; returns how many there were.
    static int KillAll(Ref<Transform> target, bool complete = false);
    // Every tween there is, without callbacks.
    static int KillAll();
    static int ActiveCount();
};

}  // namespace platform
