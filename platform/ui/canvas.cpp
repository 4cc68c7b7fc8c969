#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

void CollectGraphics(const Transform& t, std::vector<Graphic*>& out) {
    const SceneObject& o = t.sceneObject();
    if (!o.activeInHierarchy()) return;
    if (auto* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (const Transform* child : t.children()) CollectGraphics(*child, out);
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>()) root = c;
    return *root;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    auto* scaler = root.GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (Canvas* c : roots) CollectGraphics(c->transform(), out);
    return out;
}

BOOST_DESCRIBE_STRUCT(Canvas, (Component), (sortingOrder))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Canvas)
