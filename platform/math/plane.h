#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance = 0. The normal is kept at unit
// length (zero when made from a zero vector); distance is the signed distance of the origin
// from the plane, measured against the normal.
#include "platform/math/vec3.h"

namespace platform {

struct Plane {
    Vec3 normal;
    float distance = 0;

    constexpr Plane() = default;
    // Through inPoint, facing inNormal.
    Plane(Vec3 inNormal, Vec3 inPoint) : normal(inNormal.Normalized()), distance(-Vec3::Dot(normal, inPoint)) {}
    // Facing inNormal, with the origin at signed distance d.
    Plane(Vec3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    // Through three points, facing Cross(b - a, c - a).
    Plane(Vec3 a, Vec3 b, Vec3 c) : Plane(Vec3::Cross(b - a, c - a), a) {}

    constexpr Plane flipped() const {
        Plane p;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(Vec3 point) const { return Vec3::Dot(normal, point) + distance; }
    // True on the side the normal points to (points on the plane are not on it).
    constexpr bool GetSide(Vec3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr bool SameSide(Vec3 a, Vec3 b) const { return GetSide(a) == GetSide(b); }
    constexpr Vec3 ClosestPointOnPlane(Vec3 point) const { return point - normal * GetDistanceToPoint(point); }

    // The ray test: enter is the signed distance along the direction (in units of its length)
    // from origin to the plane, and 0 when the ray runs parallel to it (Dot(direction, normal)
    // approximately 0). True only when the plane lies ahead of the origin.
    bool Raycast(Vec3 origin, Vec3 direction, float& enter) const {
        float along = Vec3::Dot(direction, normal);
        if (Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = (-Vec3::Dot(origin, normal) - distance) / along;
        return enter > 0.0f;
    }
    // The same for any ray value with origin and direction members.
    template <typename RayLike>
    requires requires(const RayLike& r) {
        Vec3{r.origin};
        Vec3{r.direction};
    }
    bool Raycast(const RayLike& ray, float& enter) const { return Raycast(Vec3{ray.origin}, Vec3{ray.direction}, enter); }
};

}  // namespace platform
