/*
 * Wraps an animator's play and cross-fade calls and looks up clip lengths. Duration and
 * YieldDuration share one path: find the clip through FindClip, note its length, start the state
 * through PlayAnimationByType, then return the length as seconds or as a wait. The name and
 * integer overloads differ only in how the clip is matched and which animator overload is called.
 * The class keeps no state of its own.
 */
#include "kestrix/engine/animator_extensions.h"

#include <functional>

#include "platform/animation/animator.h"

namespace Kestrix {

using platform::AnimationClip;
using platform::Animator;
using platform::Ref;
using platform::WaitForSeconds;

namespace {

// The first clip of the controller that matches, or null (also without a controller).
const AnimationClip* FindClip(const Animator& animator, const std::function<bool(const AnimationClip&)>& matches) {
    const platform::AnimatorController* controller = animator.runtimeAnimatorController();
    if (!controller) return nullptr;
    // Goes through the clips in the controller's order and skips empty references; when several
    // match, the first one decides the length.
    for (const Ref<AnimationClip>& clip : controller->animationClips())
        if (clip && matches(*clip)) return clip.get();
    return nullptr;
}

const AnimationClip* ClipNamed(const Animator& animator, std::string_view name) {
    // The lambda may capture the name by reference because FindClip uses it only during the call.
    return FindClip(animator, [&](const AnimationClip& c) { return c.GetName() == name; });
}

const AnimationClip* ClipWithId(const Animator& animator, int id) {
    return FindClip(animator, [&](const AnimationClip& c) { return c.GetInstanceID() == id; });
}

}  // namespace

// Takes a Ref, which can be empty, and tests it; the methods below take a plain reference, so
// their callers must have an animator already.
void AnimatorExtensions::SafePlay(Ref<Animator> animator, std::string_view animationName) {
    if (animator) animator->Play(animationName);
}

void AnimatorExtensions::SafePlay(Ref<Animator> animator, int animationId) {
    if (animator) animator->Play(animationId);
}

void AnimatorExtensions::SafeCrossFade(Ref<Animator> animator, std::string_view animationName, float fadeTime) {
    if (animator) animator->CrossFade(animationName, fadeTime);
}

void AnimatorExtensions::SafeCrossFade(Ref<Animator> animator, int animationId, float fadeTime) {
    if (animator) animator->CrossFade(animationId, fadeTime);
}

// Does not check that a clip or state of this name exists; the name goes to the animator as given.
void AnimatorExtensions::PlayAnimationByType(Animator& animator, std::string_view animationName, AnimationPlayType playType,
                                             float crossFadeTime) {
    switch (playType) {
        case AnimationPlayType::CrossFade: animator.CrossFade(animationName, crossFadeTime); break;
        case AnimationPlayType::Regular: animator.Play(animationName); break;
        default: break;
    }
}

void AnimatorExtensions::PlayAnimationByType(Animator& animator, int animationId, AnimationPlayType playType,
                                             float crossFadeTime) {
    switch (playType) {
        case AnimationPlayType::CrossFade: animator.CrossFade(animationId, crossFadeTime); break;
        case AnimationPlayType::Regular: animator.Play(animationId); break;
        default: break;
    }
}

// The same text is the clip name in the lookup and the state name in the play, so the length fits
// the state played only if that state uses the clip of its own name.
float AnimatorExtensions::Duration(Animator& animator, std::string_view animationName, AnimationPlayType playType,
                                   float crossFadeTime) {
    const AnimationClip* clip = ClipNamed(animator, animationName);
    // Returns before anything is played. A result of 0 can also come from a clip of zero length,
    // which YieldDuration keeps apart by returning an empty optional for a missing clip.
    if (!clip) return 0;
    float length = clip->length;
    PlayAnimationByType(animator, animationName, playType, crossFadeTime);
    // The fade does not shorten the result: a clip of 1.5 s started with CrossFade still gives
    // 1.5.
    return length;
}

float AnimatorExtensions::Duration(Animator& animator, int id, AnimationPlayType playType, float crossFadeTime) {
    const AnimationClip* clip = ClipWithId(animator, id);
    if (!clip) return 0;
    float length = clip->length;
    // The id that matched a clip's instance id is passed on unchanged, and the animator takes it
    // as a state name hash.
    PlayAnimationByType(animator, id, playType, crossFadeTime);
    return length;
}

// The state is started during this call, not when the returned wait is awaited, so dropping the
// result still leaves the animation playing.
std::optional<WaitForSeconds> AnimatorExtensions::YieldDuration(Animator& animator, int id, AnimationPlayType playType,
                                                                float crossFadeTime) {
    const AnimationClip* clip = ClipWithId(animator, id);
    if (!clip) return std::nullopt;
    float length = clip->length;
    PlayAnimationByType(animator, id, playType, crossFadeTime);
    return WaitForSeconds{length};
}

std::optional<WaitForSeconds> AnimatorExtensions::YieldDuration(Animator& animator, std::string_view animationName,
                                                                AnimationPlayType playType, float crossFadeTime) {
    const AnimationClip* clip = ClipNamed(animator, animationName);
    if (!clip) return std::nullopt;
    float length = clip->length;
    PlayAnimationByType(animator, animationName, playType, crossFadeTime);
    // With a clip of 2 s this is a wait of 2 s, whatever play type was asked for, DurationOnly
    // included.
    return WaitForSeconds{length};
}

}  // namespace Kestrix
