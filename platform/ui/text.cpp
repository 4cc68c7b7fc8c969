#include "platform/ui/text.h"

#include "platform/object/reflect.h"

namespace platform {

// The anchor enumeration is shared with the immediate-mode GUI; UI texts keep it in files.
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                    LowerCenter, LowerRight)
BOOST_DESCRIBE_STRUCT(Text, (Graphic), (text, font, fontSize, alignment, richText))

}  // namespace platform

TIDYFOLD_REFLECT_ENUM(platform::TextAnchor)
TIDYFOLD_REFLECT_CLASS(platform::Text)
