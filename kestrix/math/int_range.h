#pragma once
#include "kestrix/math/base_range.h"

namespace Kestrix {

class IntRange : public BaseRange<int> {
public:
    IntRange() = default;

    // The float lerp of the bounds, truncated toward zero. It works in single precision, so
    // bounds beyond 2^24 in size lose precision; a NaN lerpTime gives min.
    int Get(float lerpTime) override;
    // From min up to but excluding max; min when max <= min.
    int Get() override;
    int Clamp(int val) override;
    void ClampInPlace(int& val) override;
    bool IsInRangeExclusive(int val) override;
    bool IsInRangeInclusive(int val) override;

    BOOST_DESCRIBE_CLASS(IntRange, (BaseRange<int>), (), (), ())
};

}  // namespace Kestrix
