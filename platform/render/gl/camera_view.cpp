#include "platform/render/gl/camera_view.h"

#include <algorithm>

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
        views.push_back(v);
    }
    std::stable_sort(views.begin(), views.end(), [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
    for (size_t i = 1; i < views.size(); ++i) views[i].clearColor = false;
    return views;
}

}  // namespace platform::gl
