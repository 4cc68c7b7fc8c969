/*
 * Turns a screen point into a world point by casting the camera's ray through it onto a plane; the
 * constant-z form only builds that plane and delegates.
 */
#include "kestrix/math/camera_extensions.h"

#include "platform/math/plane.h"
#include "platform/render/camera.h"

namespace Kestrix {

using platform::Vec3;

Vec3 CameraExtensions::GetWorldPositionOnPlane(const platform::Camera& camera, Vec3 screenPosition, float z) {
    // Flipping the normal would describe the same plane and give the same signed distance.
    return GetWorldPositionOnPlane(camera, screenPosition, Vec3::Forward(), Vec3{0, 0, z});
}

Vec3 CameraExtensions::GetWorldPositionOnPlane(const platform::Camera& camera, Vec3 screenPosition, Vec3 inNormal,
                                               Vec3 inPoint) {
    platform::Ray ray = camera.ScreenPointToRay(screenPosition);
    platform::Plane plane(inNormal, inPoint);
    float distance = 0;
    plane.Raycast(ray, distance);  // only the signed distance matters, not whether it lies ahead
    return ray.GetPoint(distance);
}

}  // namespace Kestrix
