/*
 * Turns a short description of cloth folds into keyframe tracks when the clip loads. FinishLoading
 * checks the bounds, charges the load budget and then calls Generate, which finds the fold to play
 * and the chain of folds it follows. From that chain it makes one set of blend-shape curves,
 * copied into a track per cloth, and a track of rigid poses per grip. Both run on the same share
 * of the move, mirrored going backward, so cloth and grips keep in step. Errors come back as text,
 * with "" for success.
 */
#include "platform/animation/fold_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/math/quat.h"
#include "platform/object/reflect.h"
#include "platform/scene/generation_budget.h"

namespace platform {
namespace {

// The first match wins when names repeat. The result points into `folds`, and Generate relies on
// this to compare folds by address and to work out their index.
const ClothFold* Named(const std::vector<ClothFold>& folds, const std::string& name) {
    for (const ClothFold& f : folds)
        if (f.name == name) return &f;
    return nullptr;
}

// The fold's unit normal and the axis that turns the side it points to up and over.
struct Turn {
    Vec2 normal;
    Vec3 axis;
};

Turn TurnOf(const ClothFold& f) {
    const float length = std::sqrt(f.normal.x * f.normal.x + f.normal.y * f.normal.y);
    const Vec2 n{f.normal.x / length, f.normal.y / length};
    Vec3 axis{-n.y, 0, n.x};
    // Tries a quarter turn of the normal: if it ends below the plane, the opposite axis is the one
    // that lifts that side.
    if ((Quat::AngleAxis(90, axis) * Vec3{n.x, 0, n.y}).y < 0) axis = Vec3{n.y, 0, -n.x};
    return {n, axis};
}

struct GripPose {
    Vec3 position;
    Quat rotation;
};

// The grip at `centre` after the chain's folds, the last of them by `lastShare`.
GripPose PoseAfter(Vec3 centre, const std::vector<const ClothFold*>& chain, float lastShare) {
    GripPose pose{centre, Quat::Identity()};
    for (size_t i = 0; i < chain.size(); ++i) {
        const ClothFold& f = *chain[i];
        const float share = i + 1 == chain.size() ? lastShare : 1.0f;
        const Turn turn = TurnOf(f);
        // Measured from where the earlier folds left the grip, not from its centre. With point
        // (-0.6, 0.3) and normal (-1, 0), a grip at x = -0.64 is 0.04 beyond the line, and a full
        // turn takes it to x = -0.56.
        const float beyond = (pose.position.x - f.point.x) * turn.normal.x + (pose.position.z - f.point.y) * turn.normal.y;
        if (beyond <= 0 || share <= 0) continue;
        const Vec3 hinge{f.point.x, (f.top + f.rest) / 2, f.point.y};
        const Quat q = Quat::AngleAxis(180 * share, turn.axis);
        pose.position = q * (pose.position - hinge) + hinge;
        pose.rotation = q * pose.rotation;
    }
    return pose;
}

}  // namespace

std::string FoldClip::Generate() {
    // Cleared first, so every error return below leaves the clip without tracks.
    tracks.clear();
    if (std::string why = CheckBounds(); !why.empty()) return why;
    const ClothFold* moved = Named(folds, fold);
    if (!moved) return FieldProblem("fold", "no fold named '" + fold + "' in its folds");
    // The chain of folds that ends with this one, first fold first.
    std::vector<const ClothFold*> chain{moved};
    while (!chain.front()->after.empty()) {
        const ClothFold* before = Named(folds, chain.front()->after);
        const std::string after = "folds[" + std::to_string(chain.front() - folds.data()) + "].after";
        if (!before)
            return FieldProblem(after, "fold '" + chain.front()->name + "' follows '" + chain.front()->after +
                                           "', which is not in its folds");
        // A chain without repeats holds at most folds.size() folds; a longer one has met a fold
        // twice and would grow forever.
        if (chain.size() > folds.size())
            return FieldProblem(after, "the folds before '" + fold + "' follow each other in a circle");
        chain.insert(chain.begin(), before);
    }

    // Time in the clip of step k of the move (0 = where it starts).
    const int steps = moved->steps;
    // With length 1 and 6 steps, at(2) is about 0.33 forward and 0.67 backward.
    auto at = [&](int k) {
        const float share = static_cast<float>(k) / static_cast<float>(steps);
        return length * (forward ? share : 1 - share);
    };
    // Keys in ascending time: made in the move's order, which runs backward in time going back.
    auto inTime = [this](std::vector<FloatKeyframe> keys) {
        if (!forward) std::reverse(keys.begin(), keys.end());
        return keys;
    };
    std::vector<BlendShapeCurve> curves;
    for (const ClothFold& f : folds) {
        for (int k = 1; k <= f.steps; ++k) {
            // The single zero key holds for the whole clip, so a shape this move does not drive is
            // set to 0 instead of keeping an earlier weight.
            BlendShapeCurve curve{f.name + "_" + std::to_string(k), {{0, 0}}};
            if (&f == moved) {
                std::vector<FloatKeyframe> keys{{at(k - 1), 0}, {at(k), 100}};
                // The last step gets no falling key: it holds 100, the finished fold.
                if (k < steps) keys.push_back({at(k + 1), 0});
                curve.keys = inTime(std::move(keys));
            } else if (chain.size() > 1 && &f == chain[chain.size() - 2] && k == f.steps) {
                // The previous fold's final shape hands over to this fold's first step: 100 and 0
                // at at(0), 50 and 50 halfway, 0 and 100 at at(1).
                curve.keys = inTime({{at(0), 100}, {at(1), 0}});
            }
            curves.push_back(std::move(curve));
        }
    }
    for (const std::string& cloth : cloths) {
        AnimationTrack track;
        track.path = cloth;
        track.blendShapes = curves;
        tracks.push_back(std::move(track));
    }

    for (const FoldGrip& grip : grips) {
        AnimationTrack track;
        track.path = grip.name;
        Quat last{};
        // Both ends are included, giving gripKeys + 1 keys from 0 to length.
        for (int k = 0; k <= gripKeys; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(gripKeys);
            GripPose pose = PoseAfter(grip.centre, chain, forward ? t : 1 - t);
            // Neighbouring keys on the same side of the sphere, so that slerp turns the short way.
            if (k > 0 && Quat::Dot(pose.rotation, last) < 0)
                pose.rotation = {-pose.rotation.x, -pose.rotation.y, -pose.rotation.z, -pose.rotation.w};
            last = pose.rotation;
            track.position.push_back({t * length, pose.position});
            track.rotation.push_back({t * length, pose.rotation});
        }
        tracks.push_back(std::move(track));
    }
    return {};
}

// Generate divides by `steps` and `gripKeys`, so both must be at least 1 before it goes on.
std::string FoldClip::CheckBounds() const {
    for (const std::string& why :
         {CheckCount("folds", folds.size(), ClothMesh::kMaxFolds), CheckCount("cloths", cloths.size(), kMaxCloths),
          CheckCount("grips", grips.size(), kMaxGrips), CheckRange("gripKeys", gripKeys, 1, kMaxGripKeys)})
        if (!why.empty()) return why;
    for (size_t f = 0; f < folds.size(); ++f)
        if (std::string why = CheckRange("folds[" + std::to_string(f) + "].steps", folds[f].steps, 1, ClothFold::kMaxSteps);
            !why.empty())
            return why;
    return {};
}

size_t FoldClip::GeneratedBytes() const {
    size_t curves = 0;
    for (const ClothFold& f : folds) curves += static_cast<size_t>(f.steps);
    // A curve: its name and at most three keys; a grip: a position and a rotation key per step.
    const size_t curveBytes = sizeof(BlendShapeCurve) + 32 + 3 * sizeof(FloatKeyframe);
    const size_t gripBytes = static_cast<size_t>(gripKeys + 1) * (sizeof(Vector3Keyframe) + sizeof(QuaternionKeyframe));
    // The extra one counts the `curves` list that Generate copies into each cloth's track.
    return (cloths.size() + 1) * curves * curveBytes + grips.size() * (sizeof(AnimationTrack) + gripBytes) +
           cloths.size() * sizeof(AnimationTrack);
}

std::string FoldClip::FinishLoading() {
    if (std::string why = CheckBounds(); !why.empty()) return why;
    // Must follow the bounds check, which keeps the counts in the estimate small and positive, and
    // precede Generate, so a refused clip builds no keys.
    if (std::string why = GenerationBudget::Take(GeneratedBytes()); !why.empty()) return why;
    return Generate();
}

// A new field stays out of the reflected description until it is listed here.
BOOST_DESCRIBE_STRUCT(FoldGrip, (), (name, centre))
BOOST_DESCRIBE_STRUCT(FoldClip, (AnimationClip), (folds, fold, forward, cloths, grips, gripKeys))

}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::FoldGrip)
TIDYFOLD_REFLECT_CLASS(platform::FoldClip)
