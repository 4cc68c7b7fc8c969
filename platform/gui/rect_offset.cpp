/*
 * Describes the fields of RectOffset and Rect to Boost.Describe and registers both types for
 * reflection.
 */
#include "platform/gui/rect_offset.h"

#include "platform/object/reflect.h"

namespace platform {
BOOST_DESCRIBE_STRUCT(RectOffset, (), (left, right, top, bottom))
BOOST_DESCRIBE_STRUCT(Rect, (), (x, y, width, height))
}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::RectOffset)
TIDYFOLD_REFLECT_RECORD(platform::Rect)
