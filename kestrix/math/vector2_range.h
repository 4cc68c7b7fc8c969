#pragma once
#include "kestrix/math/base_range.h"
#include "platform/math/vec2.h"

namespace Kestrix {

// Works per component: every component is in range for the whole vector to be.
class Vector2Range : public BaseRange<platform::Vec2> {
public:
    Vector2Range() = default;

    platform::Vec2 Get(float time) override;
    // x is drawn first, then y; both bounds included.
    platform::Vec2 Get() override;
    platform::Vec2 Clamp(platform::Vec2 val) override;
    void ClampInPlace(platform::Vec2& val) override;
    bool IsInRangeExclusive(platform::Vec2 val) override;
    bool IsInRangeInclusive(platform::Vec2 val) override;

    BOOST_DESCRIBE_CLASS(Vector2Range, (BaseRange<platform::Vec2>), (), (), ())
};

}  // namespace Kestrix
