/*
 * Parses a colour from text, either '#' followed by hex digits or a name from a fixed table.
 * TryParseHtmlString picks the route by the first character, and both end in 0..255 channel values
 * that Channel scales to 0..1.
 */
#include "platform/render/color_utility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// Colours are packed as 0xRRGGBB without alpha; a matched name comes out opaque. Names are
// compared without regard to case.
constexpr std::array<NamedColor, 23> kNamed{{
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},    {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},   {"gray", 0x808080},    {"black", 0x000000},    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},  {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

// Returns -1 for a non-hex character, which ParseHex uses to reject the whole string.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

float Channel(int byte) { return static_cast<float>(byte) / 255.0f; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for negative values other than EOF, which a
    // plain char can hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Accepts 3, 4, 6 or 8 digits and writes `color` only once each digit has proved valid.
bool ParseHex(std::string_view digits, Color& color) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int values[8];
    for (size_t i = 0; i < n; ++i)
        if ((values[i] = HexDigit(digits[i])) < 0) return false;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255, so forms without alpha digits are opaque.
    int bytes[4] = {0, 0, 0, 255};
    // Times 17 doubles a digit: 8 becomes 136, or 0x88, the same as writing 88 in the long form.
    for (size_t c = 0; c < channels; ++c) bytes[c] = shortForm ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
    color = Color(Channel(bytes[0]), Channel(bytes[1]), Channel(bytes[2]), Channel(bytes[3]));
    return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    // Set up front, so a failed parse leaves the clear colour, not the caller's earlier value.
    color = Color::Clear();
    if (text.starts_with('#')) return ParseHex(text.substr(1), color);
    for (const NamedColor& named : kNamed) {
        if (!EqualsIgnoringCase(text, named.name)) continue;
        color = Color(Channel(static_cast<int>(named.rgb >> 16)), Channel(static_cast<int>((named.rgb >> 8) & 0xFF)),
                      Channel(static_cast<int>(named.rgb & 0xFF)), 1.0f);
        return true;
    }
    return false;
}

}  // namespace platform
