#pragma once
// RectTransform: the layout rectangle of a UI element, relative to the rectangle of its parent.
//
// The anchors are two points in the parent's rectangle, in its normalized coordinates (0..1,
// origin bottom left). sizeDelta is how much larger the element is than the distance between
// the anchors, anchoredPosition is where its pivot sits relative to the point between the
// anchors that the pivot names, and the pivot is the element's own reference point in its
// normalized coordinates. With both anchors at one point, sizeDelta is simply the size.
//
// The rectangle of the root canvas is the whole screen in canvas units (screen pixels divided by
// the canvas's scale factor, see canvas.h). An object inside a canvas that has no RectTransform
// takes its parent's rectangle. Of the Transform's own pose only the scale enters UI layout: an
// element scaled by (x, y) is that much larger about its pivot, its children and their text
// with it (a panel that scales in); position and rotation do not.
#include "platform/math/rect.h"
#include "platform/math/vec2.h"
#include "platform/object/component.h"

namespace platform {

class Canvas;

class RectTransform final : public Component {
public:
    TIDYFOLD_CLASS(RectTransform)

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Anchors at the corners of the parent and no size delta: the element fills its parent.
    void Stretch();

    // The rectangle relative to the pivot, in canvas units (x, y: the lower left corner).
    Rect rect() const;
    // The rectangle in the root canvas's units, origin at its lower left corner.
    Rect canvasRect() const;
    // The rectangle in screen pixels, origin bottom left (x, y: the lower left corner).
    Rect screenRect() const;
};

// The rectangle of any object in the units of its root canvas: its RectTransform's, a root
// canvas's whole screen, or else its parent's (an empty rectangle at the root).
Rect CanvasRectOf(const SceneObject& object);
// The same in screen pixels, origin bottom left.
Rect ScreenRectOf(const SceneObject& object);
// The product of the y scales of the object and its ancestors below the root canvas: how much
// larger than its font size a label is drawn.
float UiScaleOf(const SceneObject& object);

}  // namespace platform
