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
    const Vec2 pivotPoint{lo.x + (hi.x - lo.x) * r.pivot.x + r.anchoredPosition.x,
                          lo.y + (hi.y - lo.y) * r.pivot.y + r.anchoredPosition.y};
    return {pivotPoint.x - size.x * r.pivot.x, pivotPoint.y - size.y * r.pivot.y, size.x, size.y};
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
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

Rect RectTransform::canvasRect() const { return CanvasRectOf(sceneObject()); }

Rect RectTransform::screenRect() const { return ScreenRectOf(sceneObject()); }

Rect CanvasRectOf(const SceneObject& object) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        const float scale = canvas->scaleFactor();
        return {0, 0, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
    }
    const Transform* parent = object.transform().parent();
    const Rect parentRect = parent ? CanvasRectOf(parent->sceneObject()) : Rect{};
    if (auto* r = object.GetComponent<RectTransform>()) return Place(*r, parentRect);
    return parentRect;
}

Rect ScreenRectOf(const SceneObject& object) {
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>()) root = c;
    const float scale = root ? root->scaleFactor() : 1.0f;
    const Rect r = CanvasRectOf(object);
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

BOOST_DESCRIBE_STRUCT(RectTransform, (Component), (anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::RectTransform)
