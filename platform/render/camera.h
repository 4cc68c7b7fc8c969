#pragma once
// Camera: a view of the scene from its scene object's transform, looking along the object's
// forward axis (+z), with +y up on screen (left-handed, y up, z forward). Screen points are in
// pixels with the origin at the bottom left and cover Screen::width() x Screen::height().
//
// A perspective camera's vertical opening angle is fieldOfView; an orthographic one shows
// 2 * orthographicSize world units from bottom to top. Both show the same height-to-width
// ratio as the screen. The transform's scale does not change the view.
#include "platform/math/color.h"
#include "platform/math/ray.h"
#include "platform/math/vec3.h"
#include "platform/object/component.h"

namespace platform {

class Camera final : public Component {
public:
    TIDYFOLD_CLASS(Camera)

    Camera() = default;
    Camera(const Camera& other) = default;

    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    // Cameras draw in ascending depth; the higher one draws over the lower.
    float depth = -1;

    // The first enabled camera on an active scene object tagged "MainCamera", or null.
    static Camera* main();

    // Screen width over height (1 for a screen without size).
    static float aspect();

    // The ray from the near clip plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(Vec3 screenPoint) const;
    // The screen point (pixels) of a world point; z is its distance in front of the camera,
    // along the view axis, in world units (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    // The world point at screen point (x, y) and z world units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
};

}  // namespace platform
