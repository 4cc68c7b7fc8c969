/*
 * Finds states by name hash and gathers their clips, reading the state list afresh on each call,
 * so a returned index holds only until that list changes.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/object/reflect.h"

namespace platform {
BOOST_DESCRIBE_STRUCT(AnimatorState, (), (name, clip, speed))
BOOST_DESCRIBE_STRUCT(AnimatorController, (Object), (states, defaultState))

int AnimatorController::FindState(int hash) const {
    // The earliest match wins, so a later state with a repeated name is not reachable by hash.
    for (size_t i = 0; i < states.size(); ++i)
        if (Animator::StringToHash(states[i].name) == hash || Animator::StringToHash("Base Layer." + states[i].name) == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    // Going through the hash lets defaultState also be a full path; a name that matches no state
    // falls back to state 0.
    int i = FindState(Animator::StringToHash(defaultState));
    return i < 0 ? 0 : i;
}

std::vector<Ref<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    // Clips A, none, B, A give A, B.
    for (auto& s : states)
        if (s.clip && std::find(clips.begin(), clips.end(), s.clip) == clips.end()) clips.push_back(s.clip);
    return clips;
}

}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::AnimatorState)
TIDYFOLD_REFLECT_CLASS(platform::AnimatorController)
