#pragma once
// Graphic: the base of the UI elements that are drawn (images, texts). A graphic with
// raycastTarget set catches the pointer: the event system reports presses over its rectangle
// to the handlers of its object and its parents (event_system.h). Its enabled flag turns both
// drawing and catching off.
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/object/component.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    TIDYFOLD_CLASS(Graphic)

    Color color = Color::White();
    bool raycastTarget = true;

    // The RectTransform of its object, or null (the graphic then fills its parent's rectangle).
    RectTransform* rectTransform() const;
    // The nearest canvas at or above its object, or null.
    Canvas* canvas() const;
    // Its rectangle in screen pixels, origin bottom left.
    Rect screenRect() const;
    // Catches the pointer at this screen point now: a raycast target, enabled, on an active
    // object under a canvas, with the point inside its rectangle.
    bool Raycast(Vec2 screenPoint) const;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;
};

}  // namespace platform
