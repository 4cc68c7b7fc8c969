#pragma once
// The pointer reports that an EventTrigger entry can listen to.
#include <boost/describe/enum.hpp>

namespace platform {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    BeginDrag = 13,
    EndDrag = 14,
};
BOOST_DESCRIBE_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, BeginDrag,
                    EndDrag)

}  // namespace platform
