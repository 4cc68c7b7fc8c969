#include "platform/render/gl/camera_view.h"

#include <utility>

#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace platform::gl {

// The lowest camera clears to its background colour; each later one draws over it (depth only),
// so a second camera overlays the first.
std::vector<CameraView> SceneCameras() {
    std::vector<CameraView> views;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        CameraView v;
        const Transform& t = c->transform();
        v.position = t.position();
        v.rotation = t.rotation();
        v.fieldOfView = c->fieldOfView;
        v.nearClip = c->nearClipPlane;
        v.farClip = c->farClipPlane;
        v.orthographic = c->orthographic;
        v.orthographicSize = c->orthographicSize;
        v.background = c->backgroundColor;
        v.depth = c->depth;
        // In depth order, cameras of equal depth as found: moved down past those of greater
        // depth (a scene has a camera or two; a stable sort's merge code is 3 KB of wasm).
        views.push_back(v);
        for (size_t i = views.size() - 1; i > 0 && views[i].depth < views[i - 1].depth; --i)
            std::swap(views[i], views[i - 1]);
    }
    for (size_t i = 1; i < views.size(); ++i) views[i].clearColor = false;
    return views;
}

}  // namespace platform::gl
