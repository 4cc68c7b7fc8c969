#include "kestrix/math/int_range.h"

#include <cmath>
#include <limits>

#include "platform/object/reflect.h"
#include "platform/runtime/random.h"

// Inspector-set fields of components, loaded from scene files as records.
TIDYFOLD_REFLECT_RECORD(Kestrix::BaseRange<int>)
TIDYFOLD_REFLECT_RECORD(Kestrix::IntRange)

namespace Kestrix {

int IntRange::Get(float lerpTime) {
    float value = range_math::Lerp(static_cast<float>(min), static_cast<float>(max), lerpTime);
    if (std::isnan(value)) return min;
    // float(INT_MAX) rounds up to 2^31, which no int holds.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int IntRange::Get() { return platform::Random::Range(min, max); }
int IntRange::Clamp(int val) { return range_math::Clamp(val, min, max); }
void IntRange::ClampInPlace(int& val) { val = Clamp(val); }
bool IntRange::IsInRangeExclusive(int val) { return val > min && val < max; }
bool IntRange::IsInRangeInclusive(int val) { return val >= min && val <= max; }

}  // namespace Kestrix
