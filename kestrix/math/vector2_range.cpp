/*
 * Applies the scalar range rules to x and y separately, so the bounds describe an axis-aligned
 * rectangle.
 */
#include "kestrix/math/vector2_range.h"

#include "platform/object/reflect.h"
#include "platform/runtime/random.h"

// Inspector-set fields of components, loaded from scene files as records.
TIDYFOLD_REFLECT_RECORD(Kestrix::BaseRange<platform::Vec2>)
TIDYFOLD_REFLECT_RECORD(Kestrix::Vector2Range)

namespace Kestrix {

using platform::Vec2;

Vec2 Vector2Range::Get(float time) { return {range_math::Lerp(min.x, max.x, time), range_math::Lerp(min.y, max.y, time)}; }

Vec2 Vector2Range::Get() {
    // Two independent draws can land anywhere in the rectangle, whereas Get(time) stays on the
    // line from min to max.
    float x = platform::Random::Range(min.x, max.x);
    float y = platform::Random::Range(min.y, max.y);
    return {x, y};
}

Vec2 Vector2Range::Clamp(Vec2 val) {
    // With bounds (0, 0) and (1, 1), the point (2, 0.5) becomes (1, 0.5).
    return {range_math::Clamp(val.x, min.x, max.x), range_math::Clamp(val.y, min.y, max.y)};
}

void Vector2Range::ClampInPlace(Vec2& val) { val = Clamp(val); }

// Both axes must pass, so a point on an edge fails here.
bool Vector2Range::IsInRangeExclusive(Vec2 val) { return val.x > min.x && val.x < max.x && val.y > min.y && val.y < max.y; }

bool Vector2Range::IsInRangeInclusive(Vec2 val) {
    return val.x >= min.x && val.x <= max.x && val.y >= min.y && val.y <= max.y;
}

}  // namespace Kestrix
