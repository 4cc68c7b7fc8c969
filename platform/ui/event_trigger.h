#pragma once
// EventTrigger: turns the pointer reports of its object into UI events wired in the scene file,
//
//   { "type": "EventTrigger", "triggers": [
//       { "eventID": "PointerDown", "callback": [ { "target": 7, "method": "StartGame" } ] } ] }
//
// Every entry whose eventID matches a report is raised, in list order, with the report's
// PointerEventData. Like any handler it catches every pointer report of its object, also those
// it has no entry for: they go no further up the hierarchy.
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_trigger_type.h"
#include "platform/ui/ui_event.h"

namespace platform {

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<PointerEventData> callback;
};

class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    TIDYFOLD_CLASS(EventTrigger)
    void* AsInterface(TypeKey key) override { return PointerHandlersOf(this, key); }

    EventTrigger() = default;
    EventTrigger(const EventTrigger& other) = default;

    std::vector<EventTriggerEntry> triggers;

    void OnPointerEnter(PointerEventData& eventData) override { Raise(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Raise(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Raise(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Raise(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Raise(EventTriggerType::PointerClick, eventData); }
    void OnBeginDrag(PointerEventData& eventData) override { Raise(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Raise(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Raise(EventTriggerType::EndDrag, eventData); }

private:
    void Raise(EventTriggerType id, const PointerEventData& eventData);
};

}  // namespace platform
