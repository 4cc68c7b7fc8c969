#pragma once
// Text: a UI label. The text may carry the rich-text tags <b>...</b> and <color=#RRGGBB>...</color>
// (also #RRGGBBAA) when richText is set; it is laid out inside the element's rectangle at
// fontSize canvas units, placed by alignment.
#include <string>

#include "platform/math/text_anchor.h"
#include "platform/ui/graphic.h"

namespace platform {

class Text final : public Graphic {
public:
    TIDYFOLD_CLASS(Text)

    Text() { color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1); }
    Text(const Text& other) = default;

    std::string text;
    // Font asset path; empty for the engine's default font.
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
};

}  // namespace platform
