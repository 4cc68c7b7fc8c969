/*
 * Keeps only centre and size, deriving the corners on demand; FromMinMax and Around turn corners
 * into that form.
 */
#pragma once
// An axis-aligned box: centre and full size.
#include <algorithm>
#include <span>

#include "platform/math/vec3.h"

namespace platform {

struct Bounds {
    Vec3 center;
    Vec3 size;

    constexpr bool operator==(const Bounds&) const = default;
    constexpr Vec3 extents() const { return size * 0.5f; }
    constexpr Vec3 min() const { return center - extents(); }
    constexpr Vec3 max() const { return center + extents(); }
    // Points on a face count as inside, so a zero-sized box contains its own centre.
    constexpr bool Contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Corners (0,0,0) and (2,4,6) give centre (1,2,3) and size (2,4,6). They are not sorted:
    // swapped ones give a negative size.
    static constexpr Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
    // The box around the points; zero-sized at the origin for none.
    static constexpr Bounds Around(std::span<const Vec3> points) {
        if (points.empty()) return {};
        // Starting from the first point keeps the origin out of the box.
        Vec3 lo = points.front(), hi = points.front();
        for (const Vec3& v : points) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        return FromMinMax(lo, hi);
    }
};

}  // namespace platform
