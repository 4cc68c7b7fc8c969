/*
 * Turns a message and a colour into one tagged info line for the engine log. Both Log overloads
 * defined here ignore their first argument and go through Write and ColorTagged to ToHexRGB, which
 * gets its numbers from Channel.
 */
#include "kestrix/diagnostics/debug_extensions.h"

#include <algorithm>
#include <cmath>

namespace Kestrix {
namespace {

int Channel(float component) {
    const float scaled = component * 255.0f;
    // A NaN would pass through the clamp, and converting it to int is undefined, so it becomes 0
    // here.
    if (std::isnan(scaled)) return 0;
    // nearbyint rounds in the default mode: to nearest, a half to the even neighbour.
    return static_cast<int>(std::clamp(std::nearbyint(scaled), 0.0f, 255.0f));
}

}  // namespace

std::string DebugExtensions::ToHexRGB(platform::Color color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (float component : {color.r, color.g, color.b}) {
        const int value = Channel(component);
        // Channel keeps value within 0..255, so both indexes stay within 0..15: 0.5 gives 127.5,
        // rounded to 128, written as 80.
        hex += digits[value / 16];
        hex += digits[value % 16];
    }
    return hex;
}

std::string DebugExtensions::ColorTagged(std::string_view message, platform::Color color) {
    std::string line = "<color=#" + ToHexRGB(color) + ">";
    line += message;
    line += "</color>";
    return line;
}

void DebugExtensions::Write(std::string_view message, platform::Color color) {
    platform::Log::Info(ColorTagged(message, color));
}

void DebugExtensions::Log(const platform::Object&, std::string_view message, platform::Color color) {
    Write(message, color);
}

void DebugExtensions::Log(const platform::Log&, std::string_view message, platform::Color color) { Write(message, color); }

}  // namespace Kestrix
