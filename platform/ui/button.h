#pragma once
// Button: raises onClick when the pointer is pressed and released over it (a click), while it is
// interactable. It needs a raycast target on its object or below it to catch the pointer.
#include "platform/object/behaviour.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button final : public Behaviour, public IPointerClickHandler {
public:
    TIDYFOLD_CLASS(Button)
    void* AsInterface(TypeKey key) override { return PointerHandlersOf(this, key); }

    Button() = default;
    Button(const Button& other) = default;

    bool interactable = true;
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace platform
