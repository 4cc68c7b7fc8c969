#pragma once
// AnimationClip: an asset of keyframed local poses and active flags for a scene object and its
// descendants, loaded from a JSON file under the assets folder:
//
//   { "type": "AnimationClip", "length": 0.5, "loop": false,
//     "tracks": [ { "path": "Sleeve/Cuff",
//                   "position": [[0, [0, 0, 0]], [0.5, [0, 0.1, 0]]],
//                   "eulerRotation": [[0, [0, 0, 0]], [0.5, [180, 0, 0]]],
//                   "active": [[0, true], [0.4, false]] } ] }
//
// The clip's name is its file name without the extension ("Fold" for "animations/Fold.json").
// Track paths are relative to the animator's object; see animation_track.h for the curves.
#include <string_view>
#include <vector>

#include "platform/animation/animation_track.h"
#include "platform/object/object.h"

namespace platform {

class AnimationClip : public Object {
public:
    TIDYFOLD_CLASS(AnimationClip)

    float length = 0;  // seconds; a clip of length 0 is a still pose
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // The first track with this path, or null.
    const AnimationTrack* FindTrack(std::string_view path) const;
};

}  // namespace platform
