#pragma once
// Keyframes of animation clips: a time in seconds from the clip's start and a value. In a file a
// keyframe is {"time": 0.5, "value": [0, 1, 0]} or, shorter, [0.5, [0, 1, 0]].
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace platform {

struct Vector3Keyframe {
    float time = 0;
    Vec3 value;
};

struct QuaternionKeyframe {
    float time = 0;
    Quat value;
};

struct FloatKeyframe {
    float time = 0;
    float value = 0;
};

struct BoolKeyframe {
    float time = 0;
    bool value = true;
};

}  // namespace platform
