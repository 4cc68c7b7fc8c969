/*
 * Describes the AnimationPlayType enumerators for reflection; a new play type must be listed here
 * too.
 */
#include "kestrix/engine/animation_play_type.h"

#include "platform/object/reflect.h"

namespace Kestrix {
BOOST_DESCRIBE_ENUM(AnimationPlayType, DurationOnly, Regular, CrossFade)
}  // namespace Kestrix

TIDYFOLD_REFLECT_ENUM(Kestrix::AnimationPlayType)
