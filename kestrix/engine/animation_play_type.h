#pragma once
#include <cstdint>

namespace Kestrix {

// What a duration lookup does besides looking up: nothing, play the state, or cross-fade into it.
enum class AnimationPlayType : int32_t { DurationOnly = 0, Regular = 1, CrossFade = 2 };

}  // namespace Kestrix
