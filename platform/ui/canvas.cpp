/*
 * Works out how canvases nest and gathers their graphics into one back-to-front list. Root lookups
 * climb the parent links on every call, and scaleFactor asks the outermost canvas, so nested
 * canvases share its factor.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

// Appends an object's own graphics before those of its children, which puts parents behind
// children and earlier siblings behind later ones. Returning early leaves out the whole subtree,
// not just this object.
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
    // A disabled canvas above counts too, so a canvas nested in it does not become a root of its
    // own.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Climbs to the top without stopping at the first canvas found, because the last one met is
    // the outermost.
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
    // Roots only: nested canvases are reached by the walk from their root, and starting from them
    // as well would list their graphics twice.
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    // In sorting order, keeping the found order among equals: each canvas moves down past those of
    // a greater order (a few canvases; std::stable_sort was 3 KB of wasm for them).
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    // Sorting orders 1, 0, 1 are now 0, 1, 1, with the two equal canvases still in found order
    // because the strict comparison never swaps equals.
    std::vector<Graphic*> out;
    for (Canvas* c : roots) CollectGraphics(c->transform(), out);
    return out;
}

BOOST_DESCRIBE_STRUCT(Canvas, (Component), (sortingOrder))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Canvas)
