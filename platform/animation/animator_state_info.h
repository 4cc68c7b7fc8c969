#pragma once
// AnimatorStateInfo: what an animator is playing on a layer, as a value.
#include <string_view>

namespace platform {

struct AnimatorStateInfo {
    int shortNameHash = 0;  // Animator::StringToHash(state name)
    int fullPathHash = 0;   // Animator::StringToHash("Base Layer." + state name)
    // 0 at the start of the state, 1 at its end; looping states count on past 1.
    float normalizedTime = 0;
    float length = 0;  // seconds of one play (1 for a state without a clip or with a clip of length 0)
    float speed = 0;
    bool loop = false;

    // True when `name` is the state's name or its full path.
    bool IsName(std::string_view name) const;
};

}  // namespace platform
