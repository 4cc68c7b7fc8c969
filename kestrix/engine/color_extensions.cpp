/*
 * Hands the text to the platform's HTML colour parser and returns its verdict unchanged.
 */
#include "kestrix/engine/color_extensions.h"

#include "platform/render/color_utility.h"

namespace Kestrix {

bool ColorExtensions::TryGetColor(const platform::Component&, std::string_view hex, platform::Color& color) {
    return platform::ColorUtility::TryParseHtmlString(hex, color);
}

}  // namespace Kestrix
