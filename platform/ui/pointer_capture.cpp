/*
 * Registers the marker with reflection; it has no fields to describe.
 */
#include "platform/ui/pointer_capture.h"

#include "platform/object/reflect.h"

namespace platform {

BOOST_DESCRIBE_STRUCT(PointerCapture, (Component), ())

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::PointerCapture)
