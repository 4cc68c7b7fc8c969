#pragma once
// Canvas: the root of a screen-space UI. Everything in its hierarchy is laid out in canvas units
// (rect_transform.h) and drawn over the 3D scene, in hierarchy order: a later element is drawn
// over an earlier one, and canvases with a higher sortingOrder over those with a lower one
// (equal orders keep scene order).
//
// The scale factor turns canvas units into screen pixels; it comes from an enabled
// CanvasScaler on the canvas's own object, and is 1 without one. A canvas inside another canvas
// is part of its parent's layout and drawing; disabling it hides its part of the hierarchy.
#include <vector>

#include "platform/object/component.h"

namespace platform {

class Graphic;

class Canvas final : public Component {
public:
    TIDYFOLD_CLASS(Canvas)

    Canvas() = default;
    Canvas(const Canvas& other) = default;

    int sortingOrder = 0;

    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // The outermost canvas of its hierarchy (itself when it is a root).
    const Canvas& rootCanvas() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;

    // The graphics of every enabled root canvas on an active object of the loaded scene, in
    // drawing order (back to front). Graphics on inactive objects, disabled graphics and the
    // parts under a disabled nested canvas are left out.
    static std::vector<Graphic*> GraphicsInDrawOrder();
};

}  // namespace platform
