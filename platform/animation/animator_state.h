#pragma once
// AnimatorState: a named state of an animator controller. It plays its clip (none: an empty
// state that poses nothing) at `speed` times real pace; speed 0 holds the time where Play puts it,
// which is what a scrubbed state wants.
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/object/ref.h"

namespace platform {

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
};

}  // namespace platform
