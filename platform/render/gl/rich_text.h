#pragma once
// Rich text: the markup of UI and GUI labels turned into styled runs.
//   <b>…</b>            bold
//   <i>…</i>            italic (drawn slanted)
//   <color=#RGB|#RRGGBB|#RRGGBBAA|name>…</color>
//   <size=N>…</size>    size in pixels (the label's own size otherwise)
// Tags nest; a closing tag closes the innermost open tag of its kind. A tag that is unknown or
// malformed, or a closing tag with nothing open, is shown as it is written, like plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace platform::gl {

struct TextRun {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 0;  // pixels

    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs. Without `richText` the whole text is one run in the base style.
std::vector<TextRun> ParseRichText(std::string_view text, bool richText, Color baseColor, float baseSize,
                                   bool baseBold = false);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...); nothing when invalid.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace platform::gl
