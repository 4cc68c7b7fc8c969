#pragma once
// AnimationTrack: the keyframed local pose of one scene object of a clip, named by its path
// relative to the animator's object ("" for that object itself, "Sleeve/Cuff" for a grandchild).
//
// Keys are in ascending time. Between two keys a value is interpolated linearly: positions and
// scales component-wise, Euler rotations component-wise in degrees (so 0 -> 180 is a half turn
// about that axis, and 0 -> 360 a whole one), quaternion rotations by slerp along the shorter
// arc. Before the first key the first value holds, after the last key the last. The active flag
// steps: it takes the value of the last key at or before the time. A curve without keys leaves
// its property alone.
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/keyframe.h"

namespace platform {

struct AnimationTrack {
    std::string path;
    std::vector<Vector3Keyframe> position;
    std::vector<Vector3Keyframe> eulerRotation;  // degrees, applied z, x, y
    std::vector<QuaternionKeyframe> rotation;    // used instead of eulerRotation when it has keys
    std::vector<Vector3Keyframe> scale;
    std::vector<BoolKeyframe> active;

    std::optional<Vec3> SamplePosition(float time) const;
    std::optional<Quat> SampleRotation(float time) const;
    std::optional<Vec3> SampleScale(float time) const;
    std::optional<bool> SampleActive(float time) const;

    bool animatesPosition() const { return !position.empty(); }
    bool animatesRotation() const { return !rotation.empty() || !eulerRotation.empty(); }
    bool animatesScale() const { return !scale.empty(); }
    bool animatesActive() const { return !active.empty(); }
};

}  // namespace platform
