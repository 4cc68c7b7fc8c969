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
//
// Blend-shape curves drive the weights (percent, 100 = the full offset) of the blend shapes of
// the SkinnedMeshRenderer on the track's object, by blend-shape name, interpolated linearly like
// positions. In a file they are an object keyed by name (the general list form also reads):
//
//   "blendShapes": { "Bend1": [[0, 0], [0.25, 100], [0.5, 0]], "Bend2": [[0.25, 0], [0.5, 100]] }
//
// A name that the renderer's mesh does not have, or a track whose path names no object with a
// SkinnedMeshRenderer, is a load error of the scene or template that holds the animator (see
// Animator::CheckBindings); a shape the clip leaves out keeps its weight.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/keyframe.h"

namespace platform {

struct BlendShapeCurve {
    std::string name;  // of the blend shape on the renderer's mesh
    std::vector<FloatKeyframe> keys;
};

struct AnimationTrack {
    std::string path;
    std::vector<Vector3Keyframe> position;
    std::vector<Vector3Keyframe> eulerRotation;  // degrees, applied z, x, y
    std::vector<QuaternionKeyframe> rotation;    // used instead of eulerRotation when it has keys
    std::vector<Vector3Keyframe> scale;
    std::vector<BoolKeyframe> active;
    std::vector<BlendShapeCurve> blendShapes;

    std::optional<Vec3> SamplePosition(float time) const;
    std::optional<Quat> SampleRotation(float time) const;
    std::optional<Vec3> SampleScale(float time) const;
    std::optional<bool> SampleActive(float time) const;
    // The weight of blendShapes[curve] at the time (0 for a curve without keys).
    float SampleBlendShape(size_t curve, float time) const;
    // The curve for a blend-shape name, or null.
    const BlendShapeCurve* FindBlendShape(std::string_view name) const;

    bool animatesPosition() const { return !position.empty(); }
    bool animatesRotation() const { return !rotation.empty() || !eulerRotation.empty(); }
    bool animatesScale() const { return !scale.empty(); }
    bool animatesActive() const { return !active.empty(); }
    bool animatesBlendShapes() const { return !blendShapes.empty(); }
};

}  // namespace platform
