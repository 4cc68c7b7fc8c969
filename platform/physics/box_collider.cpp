#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/object/reflect.h"
#include "platform/object/transform.h"

namespace platform {

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;  // a flat box has no inside
    if (ray.direction.SqrMagnitude() == 0) return false;

    // In local space the box is axis-aligned; the transform is affine, so a point's distance
    // along the ray is the same number in both spaces (the local direction is not normalized).
    const Vec3 origin = t.InverseTransformPoint(ray.origin);
    const Vec3 direction = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
    const Vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    const float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
    const float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float tNear = (lo[axis] - o[axis]) / d[axis];
        float tFar = (hi[axis] - o[axis]) / d[axis];
        float sign = -1;  // entering through the low face
        if (tNear > tFar) {
            std::swap(tNear, tFar);
            sign = 1;
        }
        if (tNear > enter) {
            enter = tNear;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, tFar);
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;

    Vec3 localNormal;
    (enterAxis == 0 ? localNormal.x : enterAxis == 1 ? localNormal.y : localNormal.z) = enterSign;
    // Normals turn with the inverse transpose: divide by the scale before rotating.
    const Vec3 scaled{localNormal.x / scale.x, localNormal.y / scale.y, localNormal.z / scale.z};
    hit.point = ray.GetPoint(enter);
    hit.normal = (t.rotation() * scaled).Normalized();
    hit.distance = enter;
    hit.collider = Ref<Collider>(const_cast<BoxCollider*>(this));
    hit.transform = Ref<Transform>(&const_cast<Transform&>(t));
    return true;
}

BOOST_DESCRIBE_STRUCT(BoxCollider, (Collider), (center, size))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::BoxCollider)
