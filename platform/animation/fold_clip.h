#pragma once
// FoldClip: an AnimationClip made when it is loaded, from the folds of a piece of cloth (the
// "folds" of its ClothMesh, in the same form) and the move it plays, so that a fold move's file
// holds a few numbers instead of its keys:
//
//   { "type": "FoldClip", "fold": "SleeveIn", "forward": true,
//     "folds": [ { "name": "CuffIn", "after": "", "point": [-0.6, 0.3], "normal": [-1, 0],
//                  "top": 0.02, "rest": 0.022, "steps": 6 }, { "name": "SleeveIn", "after": "CuffIn", ... } ],
//     "cloths": ["Cloth"], "grips": { "Grip": [-0.64, 0.017, 0.34] } }
//
// The clip lasts `length` (1 unless given) and has a track for each of `cloths` (paths of
// objects with a SkinnedMeshRenderer whose mesh has these folds' blend shapes) and one for each
// grip (path: its place before any fold, in the animator object's space).
//
// Cloth tracks key every blend shape "<fold>_<k>" of every fold (0 unless the move drives it):
// going forward through `fold`, step k peaks at k / steps of the clip (weight 100) between 0 at
// its neighbours' peaks, and the last step of the fold it follows ("after") falls from 100 to 0
// over the first step; a move backward plays the same keys in reverse time.
//
// Grip tracks turn each grip rigidly over the chain of folds that ends with `fold`: the folds
// before it fully, `fold` itself by the clip's share of the move (reversed going backward), each
// by 180 degrees about its line at half the height between `top` and `rest`, lifting the side
// that the fold's normal points to (a grip on the other side stays). `gripKeys` intervals of
// position and rotation keys.
//
// Bounds: at most ClothMesh::kMaxFolds folds of 1 to ClothFold::kMaxSteps steps, kMaxCloths
// cloths, kMaxGrips grips and 1 to kMaxGripKeys grip keys (the shipped clips: 4 folds of 6 steps,
// 2 cloths, 2 grips, 12 keys); a loaded clip takes its keys from the load budget
// (platform/scene/generation_budget.h).
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/math/vec3.h"
#include "platform/render/cloth_mesh.h"

namespace platform {

struct FoldGrip {
    std::string name;  // the grip's path
    Vec3 centre;       // where it lies before any fold
};

class FoldClip final : public AnimationClip {
public:
    TIDYFOLD_CLASS(FoldClip)

    FoldClip() { length = 1; }
    FoldClip(const FoldClip& other) = default;

    std::vector<ClothFold> folds;
    std::string fold;
    bool forward = true;
    std::vector<std::string> cloths;
    std::vector<FoldGrip> grips;
    int gripKeys = 12;

    static constexpr size_t kMaxCloths = 16;
    static constexpr size_t kMaxGrips = 16;
    static constexpr int kMaxGripKeys = 240;

    // Builds the tracks from the description; "" on success, else what is wrong with it (the
    // clip then has no tracks), as "field: reason" when a field is at fault.
    std::string Generate();
    // Checks the bounds and takes the keys from the load budget, then generates.
    std::string FinishLoading() override;

private:
    std::string CheckBounds() const;
    // What Generate makes, at most, in bytes.
    size_t GeneratedBytes() const;
};

}  // namespace platform
