#pragma once
// How a looping tween starts each play after the first.
#include <boost/describe/enum.hpp>

namespace platform {

enum class LoopType {
    Restart,  // every play runs from the start value to the target
    Yoyo,     // plays alternate: to the target, back to the start, ... (time-reversed, ease included)
};
BOOST_DESCRIBE_ENUM(LoopType, Restart, Yoyo)

}  // namespace platform
