#pragma once
// An axis-aligned box: centre and full size.
#include "platform/math/vec3.h"

namespace platform {

struct Bounds {
    Vec3 center;
    Vec3 size;

    constexpr bool operator==(const Bounds&) const = default;
    constexpr Vec3 extents() const { return size * 0.5f; }
    constexpr Vec3 min() const { return center - extents(); }
    constexpr Vec3 max() const { return center + extents(); }
    constexpr bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    static constexpr Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

}  // namespace platform
