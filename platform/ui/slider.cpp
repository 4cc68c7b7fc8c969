/*
 * Keeps one value within its limits and moves the fill and handle to match. A press or drag
 * becomes a fraction of the slide area in FollowPointer, then goes through SetNormalizedValue and
 * SetValue into Set, the same path that code takes. Awake bypasses Set, so the loaded value
 * redraws the slider without an event.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"

namespace platform {

float Slider::Clamped(float v) const {
    // Sorting the limits allows minValue above maxValue; std::clamp requires them in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through, and since NaN never equals itself, Set would then see a
    // change on every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float newValue, bool notify) {
    const float clamped = Clamped(newValue);
    // The comparison uses the clamped value: at a maximum of 1, setting 5 while already at 1
    // raises nothing.
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

float Slider::GetNormalizedValue() const {
    if (minValue == maxValue) return 0;
    // A reversed range works too: from 10 to 0, a value of 7.5 gives 0.25.
    return (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Awake() {
    value = Clamped(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = std::clamp(GetNormalizedValue(), 0.0f, 1.0f);
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = n;
    }
    if (handleRect) {
        handleRect->anchorMin.x = n;
        handleRect->anchorMax.x = n;
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    if (!interactable) return;
    const Transform* area = handleRect ? handleRect->transform().parent() : nullptr;
    const Rect r = ScreenRectOf(area ? area->sceneObject() : sceneObject());
    // An area without width has no position to map and would mean dividing by zero.
    if (r.width <= 0) return;
    SetNormalizedValue((eventData.position.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) { FollowPointer(eventData); }
void Slider::OnDrag(PointerEventData& eventData) { FollowPointer(eventData); }

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Slider)
