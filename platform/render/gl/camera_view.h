#pragma once
// CameraView: what the scene pass needs of a camera, as plain values.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace platform::gl {

struct CameraView {
    Vec3 position{0, 1, -10};
    Quat rotation;
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f, farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    bool clearColor = true;      // clear to `background` (else only depth)
    Color background{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;  // cameras draw in ascending depth
    // Normalized viewport: x, y, width, height in 0..1 of the target.
    float viewport[4] = {0, 0, 1, 1};
};

// The scene's enabled cameras, in drawing order. Empty when the scene has none.
std::vector<CameraView> SceneCameras();

}  // namespace platform::gl
