#pragma once
// Colour texts read on any component: see platform/render/color_utility.h for the forms.
#include <string_view>

#include "platform/math/color.h"

namespace platform {
class Component;
}

namespace Kestrix {

class ColorExtensions {
public:
    ColorExtensions() = delete;

    // True and the parsed colour, or false and transparent black. The component is not used;
    // it only lets the call be made on one.
    static bool TryGetColor(const platform::Component& component, std::string_view hex, platform::Color& color);
};

}  // namespace Kestrix
