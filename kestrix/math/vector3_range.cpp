/*
 * Treats min and max as opposite corners of a box and applies the range operations to each axis on
 * its own; the records registered here let scene files fill in the bounds.
 */
#include "kestrix/math/vector3_range.h"

#include "platform/object/reflect.h"
#include "platform/runtime/random.h"

// Inspector-set fields of components, loaded from scene files as records.
TIDYFOLD_REFLECT_RECORD(Kestrix::BaseRange<platform::Vec3>)
TIDYFOLD_REFLECT_RECORD(Kestrix::Vector3Range)

namespace Kestrix {

using platform::Vec3;

Vec3 Vector3Range::Get(float time) {
    return {range_math::Lerp(min.x, max.x, time), range_math::Lerp(min.y, max.y, time),
            range_math::Lerp(min.z, max.z, time)};
}

Vec3 Vector3Range::Get() {
    // One draw per axis, so the result can lie anywhere in the box, while Get(time) stays on the
    // line through min and max.
    float x = platform::Random::Range(min.x, max.x);
    float y = platform::Random::Range(min.y, max.y);
    float z = platform::Random::Range(min.z, max.z);
    return {x, y, z};
}

Vec3 Vector3Range::Clamp(Vec3 val) {
    return {range_math::Clamp(val.x, min.x, max.x), range_math::Clamp(val.y, min.y, max.y),
            range_math::Clamp(val.z, min.z, max.z)};
}

void Vector3Range::ClampInPlace(Vec3& val) { val = Clamp(val); }

bool Vector3Range::IsInRangeExclusive(Vec3 val) {
    // An axis with min equal to max fails here whatever the value, and a NaN component fails both
    // range checks.
    return val.x > min.x && val.x < max.x && val.y > min.y && val.y < max.y && val.z > min.z && val.z < max.z;
}

bool Vector3Range::IsInRangeInclusive(Vec3 val) {
    return val.x >= min.x && val.x <= max.x && val.y >= min.y && val.y <= max.y && val.z >= min.z && val.z <= max.z;
}

}  // namespace Kestrix
