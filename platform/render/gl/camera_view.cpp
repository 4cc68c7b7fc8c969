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
        // In depth order, cameras of equal depth as found: an insertion after the last of its
        // depth (a scene has a camera or two; a stable sort's merge code is 3 KB of wasm).
        const auto after = std::upper_bound(views.begin(), views.end(), v.depth,
                                            [](float depth, const CameraView& w) { return depth < w.depth; });
        views.insert(after, v);
    }
    for (size_t i = 1; i < views.size(); ++i) views[i].clearColor = false;
    return views;
}

}  // namespace platform::gl
