#include "platform/ui/event_trigger.h"

#include "platform/object/reflect.h"

namespace platform {

void EventTrigger::Raise(EventTriggerType id, const PointerEventData& eventData) {
    // A callback may add entries (raised from the next report on) or destroy this trigger.
    const Ref<EventTrigger> self(this);
    const size_t count = triggers.size();
    for (size_t i = 0; i < count && self && i < triggers.size(); ++i)
        if (triggers[i].eventID == id) triggers[i].callback.Invoke(eventData);
}

BOOST_DESCRIBE_STRUCT(EventTriggerEntry, (), (eventID, callback))
BOOST_DESCRIBE_STRUCT(EventTrigger, (Behaviour), (triggers))

}  // namespace platform

TIDYFOLD_REFLECT_ENUM(platform::EventTriggerType)
TIDYFOLD_REFLECT_RECORD(platform::EventTriggerEntry)
TIDYFOLD_REFLECT_CLASS(platform::EventTrigger)
