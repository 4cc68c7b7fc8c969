/*
 * Computes UI rectangles on demand by walking up the Transform parents. UnscaledRectOf recurses to
 * the root canvas and lays out each level with Place on the way back down; CanvasRectOf then
 * applies the local scales, and ScreenRectOf multiplies by the canvas's scale factor. No result is
 * stored, so a changed anchor or scale shows in the next call, at the cost of a fresh walk each
 * time.
 */
#include "platform/ui/rect_transform.h"

#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"

namespace platform {
namespace {

// The layout of one element inside its parent's rectangle.
Rect Place(const RectTransform& r, const Rect& parent) {
    const Vec2 lo{parent.x + parent.width * r.anchorMin.x, parent.y + parent.height * r.anchorMin.y};
    const Vec2 hi{parent.x + parent.width * r.anchorMax.x, parent.y + parent.height * r.anchorMax.y};
    const Vec2 size{hi.x - lo.x + r.sizeDelta.x, hi.y - lo.y + r.sizeDelta.y};
    // With a parent 200 wide at x 0, both anchors and the pivot at 0.5, sizeDelta 100 and
    // anchoredPosition 10, lo and hi are 100, the pivot point is 110 and the left edge 60.
    const Vec2 pivotPoint{lo.x + (hi.x - lo.x) * r.pivot.x + r.anchoredPosition.x,
                          lo.y + (hi.y - lo.y) * r.pivot.y + r.anchoredPosition.y};
    return {pivotPoint.x - size.x * r.pivot.x, pivotPoint.y - size.y * r.pivot.y, size.x, size.y};
}

// The layout without any scale: anchors, position and size alone.
Rect UnscaledRectOf(const SceneObject& object) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        const float scale = canvas->scaleFactor();
        return {0, 0, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
    }
    const Transform* parent = object.transform().parent();
    const Rect parentRect = parent ? UnscaledRectOf(parent->sceneObject()) : Rect{};
    if (auto* r = object.GetComponent<RectTransform>()) return Place(*r, parentRect);
    return parentRect;
}

}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Rect RectTransform::rect() const {
    Rect r = canvasRect();
    // The size comes from canvasRect, so it already includes the scales of the element and its
    // ancestors.
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

Rect RectTransform::canvasRect() const { return CanvasRectOf(sceneObject()); }

Rect RectTransform::screenRect() const { return ScreenRectOf(sceneObject()); }

Rect CanvasRectOf(const SceneObject& object) {
    Rect r = UnscaledRectOf(object);
    // Each scaled element, the object itself first and then its ancestors, scales what lies in it
    // about its own pivot (all in the unscaled layout's coordinates).
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        if (auto* c = o.GetComponent<Canvas>(); c && c->isRootCanvas()) break;
        const auto* rt = o.GetComponent<RectTransform>();
        const Vec3& s = t->localScale;
        // Without a RectTransform there is no pivot to scale about, so such an object's scale is
        // ignored here and in UiScaleOf.
        if (!rt || (s.x == 1 && s.y == 1)) continue;
        // The unscaled rectangle is the right one: r has only the inner scales applied so far, and
        // the outer ones will move this pivot along with r in later rounds.
        const Rect own = UnscaledRectOf(o);
        const float px = own.x + own.width * rt->pivot.x, py = own.y + own.height * rt->pivot.y;
        // With the pivot at 100 and a scale of 2, a rectangle from 90 that is 20 wide becomes one
        // from 80 that is 40 wide.
        r = {px + (r.x - px) * s.x, py + (r.y - py) * s.y, r.width * s.x, r.height * s.y};
    }
    return r;
}

Rect ScreenRectOf(const SceneObject& object) {
    const Canvas* root = nullptr;
    // The walk does not stop at the first canvas: each one found replaces the last, so the
    // outermost wins.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>()) root = c;
    const float scale = root ? root->scaleFactor() : 1.0f;
    const Rect r = CanvasRectOf(object);
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

float UiScaleOf(const SceneObject& object) {
    float scale = 1;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* c = t->sceneObject().GetComponent<Canvas>(); c && c->isRootCanvas()) break;
        if (t->sceneObject().GetComponent<RectTransform>()) scale *= t->localScale.y;
    }
    return scale;
}

BOOST_DESCRIBE_STRUCT(RectTransform, (Component), (anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::RectTransform)
