#pragma once
// GUILayoutOption: a size rule handed to an automatically laid out control or group
// (GUILayout::Width(w), GUILayout::Height(h), ...). Fixed sizes win over the content's size;
// minimum and maximum then clamp it.
#include <span>
#include <vector>

namespace platform {

struct GUILayoutOption {
    enum class Type { FixedWidth, FixedHeight, MinWidth, MaxWidth, MinHeight, MaxHeight };
    Type type = Type::FixedWidth;
    float value = 0;

    bool operator==(const GUILayoutOption&) const = default;
};

using GUILayoutOptions = std::vector<GUILayoutOption>;
using GUILayoutOptionSpan = std::span<const GUILayoutOption>;

}  // namespace platform
