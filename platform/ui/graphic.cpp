/*
 * Answers where a drawn element lies and whether the pointer hits it. Components are looked up and
 * the rectangle is worked out through ScreenRectOf on each call, so nothing here can go stale.
 */
#include "platform/ui/graphic.h"

#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Rect Graphic::screenRect() const { return ScreenRectOf(sceneObject()); }

bool Graphic::Raycast(Vec2 p) const {
    if (!raycastTarget || !isActiveAndEnabled() || !canvas()) return false;
    const Rect r = screenRect();
    // All four edges count as inside, so two elements that touch both contain a point on their
    // shared border.
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

BOOST_DESCRIBE_STRUCT(Graphic, (Component), (color, raycastTarget))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Graphic)
