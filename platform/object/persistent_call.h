#pragma once
// One listener of a UI event as a scene file wires it: a target object, a reflected method of it,
// and what to pass (nothing, the event's own argument, or a fixed value).
#include <string>

#include "platform/object/ref.h"

namespace platform {

struct PersistentCall {
    enum class Arg { Event, Bool, Int, Float, String, Object };

    Ref<Object> target;
    std::string method;
    Arg arg = Arg::Event;  // Event: the event's own argument, or none for an event without one
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    Ref<Object> objectValue;
};

}  // namespace platform
