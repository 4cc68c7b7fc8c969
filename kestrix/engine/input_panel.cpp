/*
 * Turns the event system's pointer callbacks into UI events for listeners. Each handler invokes
 * the events with converted coordinates first and the one with the full record last. Awake finds
 * or adds the image that Enable and Disable later switch.
 */
#include "kestrix/engine/input_panel.h"

#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/ui/image.h"

namespace Kestrix {

using platform::PointerEventData;
using platform::Vec2;

void InputPanel::Awake() {
    inputImage = GetComponent<platform::Image>();
    if (!inputImage) inputImage = &sceneObject().AddComponent<platform::Image>();
}

Vec2 InputPanel::ToReferenceSpace(Vec2 pixels) {
    // A screen without width has nothing to catch the pointer with; keep the numbers finite.
    const int width = platform::Screen::width();
    // On a screen 768 pixels wide k is 2, so (100, 50) becomes (200, 100). Both axes use the
    // width's factor, which keeps proportions; the height of the reference space therefore varies
    // with the screen's shape.
    const float k = kReferenceWidth / static_cast<float>(width > 0 ? width : 1);
    return {pixels.x * k, pixels.y * k};
}

void InputPanel::OnDrag(PointerEventData& eventData) {
    // The conversion only scales and adds no offset, so it suits a movement as well as a position.
    OnDragDelta.Invoke(ToReferenceSpace(eventData.delta));
    OnDragPosition.Invoke(ToReferenceSpace(eventData.position));
    // Listeners of this event read screen pixels, not reference units.
    OnDragFullInfo.Invoke(eventData);
}

void InputPanel::OnPointerDown(PointerEventData& eventData) {
    OnPointDownPosition.Invoke(ToReferenceSpace(eventData.position));
    OnPointerDownEvent.Invoke();
    OnPointerDownFullInfo.Invoke(eventData);
}

void InputPanel::OnPointerUp(PointerEventData& eventData) {
    OnPointerUpPosition.Invoke(ToReferenceSpace(eventData.position));
    OnPointerUpEvent.Invoke();
    OnPointerUpFullInfo.Invoke(eventData);
}

void InputPanel::OnPointerExit(PointerEventData& eventData) {
    OnPointerExitPosition.Invoke(ToReferenceSpace(eventData.position));
    OnPointerExitEvent.Invoke();
    OnPointerExitFullInfo.Invoke(eventData);
}

void InputPanel::Enable() {
    // Before Awake the reference is empty and the call has no effect.
    if (inputImage) inputImage->SetEnabled(true);
}

void InputPanel::Disable() {
    if (inputImage) inputImage->SetEnabled(false);
}

BOOST_DESCRIBE_STRUCT(InputPanel, (platform::Behaviour),
                      (OnDragFullInfo, OnPointerDownFullInfo, OnPointerUpFullInfo, OnPointerExitFullInfo, OnDragDelta,
                       OnDragPosition, OnPointDownPosition, OnPointerUpPosition, OnPointerExitPosition, OnPointerDownEvent,
                       OnPointerUpEvent, OnPointerExitEvent, Enable, Disable))

}  // namespace Kestrix

TIDYFOLD_REFLECT_CLASS(Kestrix::InputPanel)
