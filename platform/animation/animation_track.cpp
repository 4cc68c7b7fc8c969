/*
 * Samples keyframe curves at a given time and describes the key and track records for reflection.
 * Interpolated curves go through Locate, which picks the keys around the time, while the active
 * flag steps and searches its keys itself. The optional results are empty for a curve without
 * keys, so the caller can leave that property alone.
 */
#include "platform/animation/animation_track.h"

#include <algorithm>

#include "platform/object/reflect.h"

namespace platform {
// Boost.Describe needs these descriptions in the namespace of the types they describe.
BOOST_DESCRIBE_STRUCT(Vector3Keyframe, (), (time, value))
BOOST_DESCRIBE_STRUCT(QuaternionKeyframe, (), (time, value))
BOOST_DESCRIBE_STRUCT(BoolKeyframe, (), (time, value))
BOOST_DESCRIBE_STRUCT(FloatKeyframe, (), (time, value))
BOOST_DESCRIBE_STRUCT(BlendShapeCurve, (), (name, keys))
BOOST_DESCRIBE_STRUCT(AnimationTrack, (), (path, position, eulerRotation, rotation, scale, active, blendShapes))
}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::Vector3Keyframe)
TIDYFOLD_REFLECT_RECORD(platform::QuaternionKeyframe)
TIDYFOLD_REFLECT_RECORD(platform::BoolKeyframe)
TIDYFOLD_REFLECT_RECORD(platform::FloatKeyframe)
TIDYFOLD_REFLECT_RECORD(platform::BlendShapeCurve)
TIDYFOLD_REFLECT_RECORD(platform::AnimationTrack)

namespace platform {
namespace {

// The keys around `time`: (i, i + 1, share of the way between them), or the one key that holds.
struct Segment {
    size_t from, to;
    float share;
};

// Needs at least one key and ascending times. With keys at 0, 0.5 and 1, time 0.75 gives from 1,
// to 2 and share 0.5.
template <typename Key>
Segment Locate(const std::vector<Key>& keys, float time) {
    // These two exits also guarantee that the search below lands strictly inside the list, so both
    // to and to - 1 are valid indices.
    if (time <= keys.front().time) return {0, 0, 0};
    if (time >= keys.back().time) return {keys.size() - 1, keys.size() - 1, 0};
    // First key after `time`; the one before it is at or before `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    size_t to = static_cast<size_t>(next - keys.begin());
    size_t from = to - 1;
    float span = keys[to].time - keys[from].time;
    return {from, to, span > 0 ? (time - keys[from].time) / span : 1.0f};
}

std::optional<Vec3> SampleVector(const std::vector<Vector3Keyframe>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    Segment s = Locate(keys, time);
    return Vec3::Lerp(keys[s.from].value, keys[s.to].value, s.share);
}

}  // namespace

std::optional<Vec3> AnimationTrack::SamplePosition(float time) const { return SampleVector(position, time); }

std::optional<Vec3> AnimationTrack::SampleScale(float time) const { return SampleVector(scale, time); }

std::optional<Quat> AnimationTrack::SampleRotation(float time) const {
    if (!rotation.empty()) {
        Segment s = Locate(rotation, time);
        // Keys are normalized before the slerp, as values from a file need not have unit length,
        // and the result again to remove rounding drift.
        return Quat::Normalize(
            Quat::Slerp(Quat::Normalize(rotation[s.from].value), Quat::Normalize(rotation[s.to].value), s.share));
    }
    // The angles are interpolated in degrees before conversion; converting each key first would
    // lose whole turns such as 0 to 360.
    if (auto euler = SampleVector(eulerRotation, time)) return Quat::Euler(*euler);
    return std::nullopt;
}

std::optional<bool> AnimationTrack::SampleActive(float time) const {
    if (active.empty()) return std::nullopt;
    auto next =
        std::upper_bound(active.begin(), active.end(), time, [](float t, const BoolKeyframe& k) { return t < k.time; });
    // With keys true at 0 and false at 0.4, time 0.4 already gives false, and a time before 0
    // gives the first value, true.
    return next == active.begin() ? active.front().value : std::prev(next)->value;
}

float AnimationTrack::SampleBlendShape(size_t curve, float time) const {
    if (curve >= blendShapes.size()) return 0;
    const auto& keys = blendShapes[curve].keys;
    if (keys.empty()) return 0;
    Segment s = Locate(keys, time);
    // With keys 0 at time 0 and 100 at time 0.25, time 0.1 has share 0.4 and gives 40.
    return keys[s.from].value + (keys[s.to].value - keys[s.from].value) * s.share;
}

const BlendShapeCurve* AnimationTrack::FindBlendShape(std::string_view name) const {
    for (auto& c : blendShapes)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace platform
