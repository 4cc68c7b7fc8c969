/*
 * Registers the pointer record with reflection as a record rather than a component class; the
 * private used flag is left out of the described fields.
 */
#include "platform/ui/pointer_event_data.h"

#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"

namespace platform {

BOOST_DESCRIBE_STRUCT(PointerEventData, (),
                      (position, delta, pressPosition, pointerId, clickCount, clickTime, dragging, eligibleForClick,
                       pointerEnter, pointerPress, rawPointerPress, pointerDrag))

}  // namespace platform

TIDYFOLD_REFLECT_RECORD(platform::PointerEventData)
