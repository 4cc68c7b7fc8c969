#pragma once
#include "kestrix/math/base_range.h"

namespace Kestrix {

class FloatRange : public BaseRange<float> {
public:
    FloatRange() = default;

    float Get(float lerpTime) override;
    // Both bounds included.
    float Get() override;
    float Clamp(float val) override;
    void ClampInPlace(float& val) override;
    // A NaN is in neither range.
    bool IsInRangeExclusive(float val) override;
    bool IsInRangeInclusive(float val) override;

    BOOST_DESCRIBE_CLASS(FloatRange, (BaseRange<float>), (), (), ())
};

}  // namespace Kestrix
