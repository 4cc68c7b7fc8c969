#pragma once
// Playing animator states safely or by play type, and clip lengths that play the matching state.
//
// States are given by name or by state name hash (platform::Animator::StringToHash). Plays use
// the default layer from the start of the state; cross-fades take the fade as a normalized
// duration (a part of the state being left).
//
// Duration and YieldDuration look the clip up among the clips of the animator's controller:
// by name (exact), or in the integer forms by the clip's instance id, which is then handed to
// PlayAnimationByType as a state name hash; the two meanings agree only when a caller makes
// them. Without a matching clip, or without a controller, they give 0 (no wait) and play
// nothing. YieldDuration's wait is in game time, so it follows the time scale.
#include <optional>
#include <string_view>

#include "kestrix/engine/animation_play_type.h"
#include "platform/object/ref.h"
#include "platform/runtime/routine.h"

namespace platform {
class Animator;
class AnimationClip;
}  // namespace platform

namespace Kestrix {

class AnimatorExtensions {
public:
    AnimatorExtensions() = delete;

    // Nothing for a null or destroyed animator.
    static void SafePlay(platform::Ref<platform::Animator> animator, std::string_view animationName);
    static void SafePlay(platform::Ref<platform::Animator> animator, int animationId);
    static void SafeCrossFade(platform::Ref<platform::Animator> animator, std::string_view animationName,
                              float fadeTime = 0.1f);
    static void SafeCrossFade(platform::Ref<platform::Animator> animator, int animationId, float fadeTime = 0.1f);

    // CrossFade: cross-fade over crossFadeTime; Regular: play; DurationOnly (and any other
    // value): nothing.
    static void PlayAnimationByType(platform::Animator& animator, std::string_view animationName, AnimationPlayType playType,
                                    float crossFadeTime = 0.1f);
    static void PlayAnimationByType(platform::Animator& animator, int animationId, AnimationPlayType playType,
                                    float crossFadeTime = 0.1f);

    // Seconds of the clip, 0 when there is none.
    static float Duration(platform::Animator& animator, std::string_view animationName,
                          AnimationPlayType playType = AnimationPlayType::DurationOnly, float crossFadeTime = 0.1f);
    static float Duration(platform::Animator& animator, int id, AnimationPlayType playType = AnimationPlayType::DurationOnly,
                          float crossFadeTime = 0.1f);

    // A wait of the clip's length, or none (a routine that awaits it resumes next frame).
    static std::optional<platform::WaitForSeconds> YieldDuration(
        platform::Animator& animator, int id, AnimationPlayType playType = AnimationPlayType::DurationOnly,
        float crossFadeTime = 0.1f);
    static std::optional<platform::WaitForSeconds> YieldDuration(
        platform::Animator& animator, std::string_view animationName,
        AnimationPlayType playType = AnimationPlayType::DurationOnly, float crossFadeTime = 0.1f);
};

}  // namespace Kestrix
