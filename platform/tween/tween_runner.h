#pragma once
// Internal to the tweens: the running tweens and their per-frame step.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/tween/tween_handle.h"

namespace platform {

struct TweenState {
    enum class Property { Position, Rotation, Scale };

    uint64_t id = 0;
    Property property = Property::Position;
    Ref<Transform> target;
    Vec3 fromVector, toVector;
    Quat fromRotation, toRotation;
    float duration = 0;
    double elapsed = 0;  // summed in double so that many small deltas add up without drift
    int createdFrame = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // number of plays; negative: for ever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    bool alive = true;
};

class TweenRunner {
public:
    // Adds a tween (target already checked) and returns its handle.
    static TweenHandle Start(TweenState state);
    // The live tween of this handle, or null. The pointer is valid until the next Start.
    static TweenState* Find(uint64_t id);
    static void Kill(uint64_t id, bool complete);
    static int KillWhere(const std::function<bool(const TweenState&)>& match, bool complete);
    static int Count();

    // Advances every live tween by `deltaTime` (the frame loop calls it with the game delta).
    static void Step(float deltaTime);
};

}  // namespace platform
