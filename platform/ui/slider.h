#pragma once
// Slider: a value between minValue and maxValue, set by code or by pressing and dragging along
// the slider while it is interactable. Every change of the value raises onValueChanged with the
// new value (setting the value it already has raises nothing).
//
// The pointer maps to a value along the x axis of the handle's parent rectangle (the slide area),
// or of the slider's own rectangle without a handle. It needs a raycast target (an Image
// background) on its object or below it to catch the pointer. The optional fill is stretched
// from the slide area's left edge to the value, the optional handle is placed at it: both
// through the x anchors of their RectTransforms.
//
//   { "type": "Slider", "minValue": 0, "maxValue": 2, "value": 1, "handleRect": 12, "fillRect": 14,
//     "onValueChanged": [{ "target": 3, "method": "OnTimeScaleValueChanged" }] }
//
// A value from a scene file is taken into the range at creation, without raising the event. After
// changing minValue, maxValue or wholeNumbers, set the value again to bring it into the range.
#include <boost/describe/class.hpp>

#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Slider final : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    TIDYFOLD_CLASS(Slider)
    void* AsInterface(TypeKey key) override { return PointerHandlersOf(this, key); }

    Slider() = default;
    Slider(const Slider& other) = default;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // the value is rounded to whole numbers
    bool interactable = true;   // the pointer moves it (code always can)
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float GetValue() const { return value; }
    // Takes `newValue` into the range, then raises onValueChanged if the value changed.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The value's place in the range, 0 at minValue and 1 at maxValue (0 for an empty range).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void Awake() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Clamped(float v) const;
    void Set(float newValue, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& eventData);

    float value = 0;

    BOOST_DESCRIBE_CLASS(Slider, (Behaviour),
                         (minValue, maxValue, wholeNumbers, interactable, fillRect, handleRect, onValueChanged, SetValue,
                          SetNormalizedValue),
                         (), (value))
};

}  // namespace platform
