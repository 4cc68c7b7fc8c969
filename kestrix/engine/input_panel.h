#pragma once
// InputPanel: a UI element that catches the pointer and passes on what the UI's event system
// reports about it as UI events, in three flavours: positions in a reference space 1536 units
// wide, the raw pointer-event record, and notifications without an argument.
//
// Its scene object needs an Image (created at creation when missing): the graphic through which
// the event system delivers the pointer to the panel. Disable() switches that image off, and with
// it the panel's reports; Enable() switches it on again.
#include "kestrix/core/scene_singleton.h"
#include "platform/math/vec2.h"
#include "platform/object/ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Image;
}

namespace Kestrix {

// A UI event with a position or movement in the panel's reference space.
class PositionEvent : public platform::UIEvent<platform::Vec2> {};
// A UI event with the event system's pointer-event record, passed on unchanged.
class PointerEventDataEvent : public platform::UIEvent<platform::PointerEventData> {};
// A UI event without an argument.
class EmptyEvent : public platform::UIEvent<> {};

class InputPanel : public SceneSingleton<InputPanel>,
                   public platform::IDragHandler,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerExitHandler {
public:
    TIDYFOLD_CLASS(InputPanel)
    void* AsInterface(platform::TypeKey key) override { return platform::PointerHandlersOf(this, key); }

    // The width of the reference space that positions are converted to.
    static constexpr float kReferenceWidth = 1536.0f;

    InputPanel() = default;
    InputPanel(const InputPanel& other) = default;  // the copy finds its own image at creation

    // Full Info Events
    PointerEventDataEvent OnDragFullInfo;
    PointerEventDataEvent OnPointerDownFullInfo;
    PointerEventDataEvent OnPointerUpFullInfo;
    PointerEventDataEvent OnPointerExitFullInfo;
    // Delta Event
    PositionEvent OnDragDelta;
    // Position Events
    PositionEvent OnDragPosition;
    PositionEvent OnPointDownPosition;
    PositionEvent OnPointerUpPosition;
    PositionEvent OnPointerExitPosition;
    // Pointer Events
    EmptyEvent OnPointerDownEvent;
    EmptyEvent OnPointerUpEvent;
    EmptyEvent OnPointerExitEvent;

    void Awake() override;

    // Drag: OnDragDelta (movement converted), OnDragPosition (position converted), OnDragFullInfo.
    void OnDrag(platform::PointerEventData& eventData) override;
    // Pointer down: OnPointDownPosition, OnPointerDownEvent, OnPointerDownFullInfo.
    void OnPointerDown(platform::PointerEventData& eventData) override;
    // Pointer up: OnPointerUpPosition, OnPointerUpEvent, OnPointerUpFullInfo.
    void OnPointerUp(platform::PointerEventData& eventData) override;
    // Pointer exit: OnPointerExitPosition, OnPointerExitEvent, OnPointerExitFullInfo.
    void OnPointerExit(platform::PointerEventData& eventData) override;

    // Switches the panel's image on / off.
    void Enable();
    void Disable();

    // Screen pixels to the reference space: both coordinates times 1536 / the screen width, read
    // now.
    static platform::Vec2 ToReferenceSpace(platform::Vec2 pixels);

private:
    platform::Ref<platform::Image> inputImage;
};

}  // namespace Kestrix
