/*
 * Converts between screen pixels and world space. Towards the world, a pixel becomes a -1..1
 * viewport position, is scaled to a camera-local offset, then rotated and moved by the transform;
 * WorldToScreenPoint runs the same steps backwards. Both directions share TanHalfFov and aspect(),
 * so a change to one conversion must be matched in the others.
 */
#include "platform/render/camera.h"

#include <cmath>
#include <numbers>

#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

// Half the view's height at distance 1: 60 degrees gives tan(30°), about 0.577.
float TanHalfFov(float fieldOfView) { return std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f); }

// The screen point as -1..1 across the screen in both directions.
Vec3 ToViewport(Vec3 screen) {
    // A size of 0 becomes 1 so that the divisions below stay finite.
    const float w = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
    const float h = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
    // On a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5.
    return {screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f, screen.z};
}

}  // namespace

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled() && c->sceneObject().tag == "MainCamera") return c;
    return nullptr;
}

float Camera::aspect() {
    if (Screen::width() <= 0 || Screen::height() <= 0) return 1.0f;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
    const Vec3 v = ToViewport(screenPoint);
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    if (orthographic) {
        // Orthographic rays are parallel: the pixel shifts the origin, while the direction stays
        // the camera's forward.
        const Vec3 local{v.x * orthographicSize * aspect(), v.y * orthographicSize, nearClipPlane};
        return Ray(t.position() + rotation * local, rotation * Vec3::Forward());
    }
    const float tanHalf = TanHalfFov(fieldOfView);
    // With z = 1, one vector serves twice: times nearClipPlane it reaches the near plane, and
    // unscaled it is the direction.
    const Vec3 local{v.x * tanHalf * aspect(), v.y * tanHalf, 1.0f};
    return Ray(t.position() + rotation * (local * nearClipPlane), rotation * local);
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Transform& t = transform();
    // Only rotation and position are undone, which keeps the transform's scale out of the result.
    const Vec3 local = Quat::Inverse(t.rotation()) * (worldPoint - t.position());
    float x, y;
    if (orthographic) {
        x = local.x / (orthographicSize * aspect());
        y = local.y / orthographicSize;
    } else {
        const float tanHalf = TanHalfFov(fieldOfView);
        if (local.z == 0) return {0, 0, 0};  // in the camera's own plane: no screen point
        // Dividing by the signed z mirrors points behind the camera, so their x and y can still
        // land on the screen; callers tell them by the negative z.
        x = local.x / (local.z * tanHalf * aspect());
        y = local.y / (local.z * tanHalf);
    }
    return {(x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Vec3 v = ToViewport(screenPoint);
    const Transform& t = transform();
    Vec3 local;
    if (orthographic) {
        local = {v.x * orthographicSize * aspect(), v.y * orthographicSize, screenPoint.z};
    } else {
        const float tanHalf = TanHalfFov(fieldOfView);
        // The view widens in proportion to depth, so x and y are multiplied by z here.
        local = {v.x * tanHalf * aspect() * screenPoint.z, v.y * tanHalf * screenPoint.z, screenPoint.z};
    }
    return t.position() + t.rotation() * local;
}

BOOST_DESCRIBE_STRUCT(Camera, (Component),
                      (fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, backgroundColor, depth))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Camera)
