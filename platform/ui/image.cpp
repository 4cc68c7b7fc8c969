/*
 * Registers the image's two own fields with reflection, on top of Graphic's.
 */
#include "platform/ui/image.h"

#include "platform/object/reflect.h"

namespace platform {

BOOST_DESCRIBE_STRUCT(Image, (Graphic), (sprite, preserveAspect))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Image)
