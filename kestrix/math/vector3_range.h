#pragma once
#include "kestrix/math/base_range.h"
#include "platform/math/vec3.h"

namespace Kestrix {

// Works per component: every component is in range for the whole vector to be.
class Vector3Range : public BaseRange<platform::Vec3> {
public:
    Vector3Range() = default;

    platform::Vec3 Get(float time) override;
    // x is drawn first, then y, then z; both bounds included.
    platform::Vec3 Get() override;
    platform::Vec3 Clamp(platform::Vec3 val) override;
    void ClampInPlace(platform::Vec3& val) override;
    bool IsInRangeExclusive(platform::Vec3 val) override;
    bool IsInRangeInclusive(platform::Vec3 val) override;

    BOOST_DESCRIBE_CLASS(Vector3Range, (BaseRange<platform::Vec3>), (), (), ())
};

}  // namespace Kestrix
