/*
 * Describes the clip's fields for reflection and looks up tracks by exact path; the first match
 * wins when paths repeat.
 */
#include "platform/animation/animation_clip.h"

#include "platform/object/reflect.h"

namespace platform {
BOOST_DESCRIBE_STRUCT(AnimationClip, (Object), (length, loop, tracks))

const AnimationTrack* AnimationClip::FindTrack(std::string_view path) const {
    for (auto& t : tracks)
        if (t.path == path) return &t;
    return nullptr;
}

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::AnimationClip)
