#pragma once
// PointerEventData: what the UI's event system reports about the pointer to a handler. One
// record lives for one press, from pointer down to pointer up; handlers get it by reference.
#include "platform/math/vec2.h"
#include "platform/object/ref.h"

namespace platform {

class SceneObject;

struct PointerEventData {
    // Screen pixels, origin bottom left.
    Vec2 position;
    // Movement since the event system's previous update (the previous frame), in pixels.
    Vec2 delta;
    // Where the current press began.
    Vec2 pressPosition;
    // 0 for the one pointer (a touch or the mouse).
    int pointerId = 0;
    // Presses in quick succession on the same object (a double tap counts 2).
    int clickCount = 0;
    // Real time (unscaled) of the last press.
    float clickTime = 0;
    // The pointer moved beyond the drag threshold while a drag handler held it.
    bool dragging = false;
    // A release over the pressed object still counts as a click.
    bool eligibleForClick = false;

    // The object whose hierarchy the pointer is over (the raycast target hit).
    Ref<SceneObject> pointerEnter;
    // The object that took the press: the first down handler (or failing that, click handler)
    // found walking up from the target.
    Ref<SceneObject> pointerPress;
    // The raycast target that the press hit.
    Ref<SceneObject> rawPointerPress;
    // The first drag handler found walking up from the press target.
    Ref<SceneObject> pointerDrag;

    // A handler may mark the event used; the event system does not look at it further.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace platform
