#pragma once
// The size of a text in GUI pixels, which the automatic layout needs. The renderer installs the
// measure of its real font; until then an estimate stands in: each code point is 0.55 font sizes
// wide and each line 1.2 font sizes high.
#include <functional>
#include <string_view>

#include "platform/math/vec2.h"

namespace platform {

class GUITextMetrics {
public:
    using Measure = std::function<Vec2(std::string_view text, int fontSize)>;

    static Vec2 Size(std::string_view text, int fontSize);
    // An empty function restores the estimate.
    static void SetMeasure(Measure measure);
    static Vec2 Estimate(std::string_view text, int fontSize);
};

}  // namespace platform
