/*
 * Applies the shared scalar rules to a pair of float bounds and draws random values from the
 * platform generator.
 */
#include "kestrix/math/float_range.h"

#include "platform/object/reflect.h"
#include "platform/runtime/random.h"

// Inspector-set fields of components, loaded from scene files as records.
TIDYFOLD_REFLECT_RECORD(Kestrix::BaseRange<float>)
TIDYFOLD_REFLECT_RECORD(Kestrix::FloatRange)

namespace Kestrix {

float FloatRange::Get(float lerpTime) { return range_math::Lerp(min, max, lerpTime); }
float FloatRange::Get() { return platform::Random::Range(min, max); }
float FloatRange::Clamp(float val) { return range_math::Clamp(val, min, max); }
void FloatRange::ClampInPlace(float& val) { val = Clamp(val); }
bool FloatRange::IsInRangeExclusive(float val) { return val > min && val < max; }
// With reversed bounds, say 5 and 2, no value passes either test, yet Clamp(3) still returns 5.
bool FloatRange::IsInRangeInclusive(float val) { return val >= min && val <= max; }

}  // namespace Kestrix
