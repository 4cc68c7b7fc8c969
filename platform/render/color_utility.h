#pragma once
// HTML colour texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hexadecimal digits in either case)
// and the colour names red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia,
// white, silver, grey (also gray), black, orange, brown, maroon, green, olive, navy, teal, aqua
// and magenta (in any case). A short form repeats each digit ("#F80" is "#FF8800"); a form
// without alpha is opaque.
#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace platform {

class ColorUtility {
public:
    ColorUtility() = delete;

    // True and the colour for a text of the forms above; false and transparent black for any
    // other text (no surrounding spaces, no digits without '#').
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

}  // namespace platform
