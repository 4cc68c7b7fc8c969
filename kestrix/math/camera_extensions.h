#pragma once
// Camera operations: the world point where the camera's ray through a screen point meets a plane.
#include "platform/math/vec3.h"

namespace platform {
class Camera;
}

namespace Kestrix {

class CameraExtensions {
public:
    CameraExtensions() = delete;

    // On the world plane of constant z. A ray parallel to the plane gives the ray's origin; a
    // plane behind the camera gives a point behind the ray's origin (the signed distance is kept).
    static platform::Vec3 GetWorldPositionOnPlane(const platform::Camera& camera, platform::Vec3 screenPosition, float z);
    // On the plane through inPoint whose normal is inNormal (normalized here).
    static platform::Vec3 GetWorldPositionOnPlane(const platform::Camera& camera, platform::Vec3 screenPosition,
                                                  platform::Vec3 inNormal, platform::Vec3 inPoint);
};

}  // namespace Kestrix
