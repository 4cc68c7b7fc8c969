#pragma once
// AnimatorController: an asset with the states an animator can play, on one layer (layer 0, the
// default layer), loaded from a JSON file:
//
//   { "type": "AnimatorController", "defaultState": "Idle",
//     "states": [ { "name": "Idle" },
//                 { "name": "FoldUp", "clip": "animations/FoldUp.json", "speed": 0 } ] }
//
// An animator starts in the default state (the first state when "defaultState" is empty).
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_state.h"
#include "platform/object/object.h"
#include "platform/object/ref.h"

namespace platform {

class AnimatorController final : public Object {
public:
    TIDYFOLD_CLASS(AnimatorController)

    std::vector<AnimatorState> states;
    std::string defaultState;

    // Index of the state whose name hash or full path hash ("Base Layer.<name>") is `hash`, or -1.
    int FindState(int hash) const;
    // Index of the default state, or -1 when there are no states.
    int DefaultStateIndex() const;
    // The clips of the states, in state order, each once.
    std::vector<Ref<AnimationClip>> animationClips() const;
};

}  // namespace platform
