#pragma once
// Text layout: styled runs placed in a box, line by line, with word wrap and the nine
// alignments. Positions are in pixels with the origin at the box's top-left corner and y down;
// each pass turns them into its own space.
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/render/gl/font.h"
#include "platform/render/gl/rich_text.h"

namespace platform::gl {

struct TextLayoutSettings {
    float width = 0, height = 0;  // the box; a width of 0 or less never wraps
    int horizontal = 0;           // 0 left, 1 centre, 2 right
    int vertical = 0;             // 0 top, 1 middle, 2 bottom
    bool wordWrap = false;
    float lineSpacing = 1;  // multiple of the font's line height
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    bool bold = false, italic = false;
    Color color;
    float size = 0;
    float x = 0, baseline = 0;  // pen position
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vec2 size;      // the extent of the laid-out lines
    float top = 0;  // y of the first line's top edge in the box
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const Font& font, const TextLayoutSettings& settings);

// The size a text needs on one line per '\n' (no wrap).
Vec2 MeasureText(const std::vector<TextRun>& runs, const Font& font, float lineSpacing = 1);

}  // namespace platform::gl
