/*
 * Turns styled runs into glyphs with pen positions. Characters flattens the runs into one list
 * with kerned advances, BreakLines cuts that list into index ranges, and LayoutText sums the line
 * heights, aligns the block and walks each range to place its glyphs. Measuring goes through the
 * same path, so measured and drawn text agree on line sizes.
 */
#include "platform/render/gl/text_layout.h"

#include <algorithm>

namespace platform::gl {
namespace {

// Points into the caller's runs, so that vector must neither change nor go away while the
// characters are in use.
struct Char {
    char32_t codepoint;
    const TextRun* run;
    float advance;
};

struct Line {
    size_t begin = 0, end = 0;  // range in the character list, trailing spaces excluded
    float width = 0;
    float size = 0;  // the largest font size on the line
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// A tab is measured as a space and a newline has no width. Kerning goes into the left character's
// advance, so later steps only need to add up advances.
std::vector<Char> Characters(const std::vector<TextRun>& runs, const Font& font) {
    std::vector<Char> chars;
    for (const auto& run : runs) {
        for (char32_t cp : DecodeUtf8(run.text)) {
            if (cp == U'\r') continue;
            const float advance = cp == U'\n' ? 0 : font.Advance(cp == U'\t' ? U' ' : cp, run.bold, run.size);
            chars.push_back({cp, &run, advance});
        }
    }
    // Kerning between neighbours of the same run.
    for (size_t i = 0; i + 1 < chars.size(); ++i)
        if (chars[i].run == chars[i + 1].run && chars[i].codepoint != U'\n')
            chars[i].advance +=
                font.Kerning(chars[i].codepoint, chars[i + 1].codepoint, chars[i].run->bold, chars[i].run->size);
    return chars;
}

std::vector<Line> BreakLines(const std::vector<Char>& chars, float wrapWidth) {
    std::vector<Line> lines;
    Line line;
    float lineSize = 0;
    size_t i = 0;
    // Closes the line at `end` and opens the next at `next`; the two differ only where a newline
    // is skipped. The width is summed anew after trimming, since x still counts the trailing
    // spaces, which would push centred and right-aligned text to the left.
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        while (line.end > line.begin && IsSpace(chars[line.end - 1].codepoint)) --line.end;
        line.width = 0;
        for (size_t k = line.begin; k < line.end; ++k) line.width += chars[k].advance;
        line.size = lineSize;
        lines.push_back(line);
        line = Line{next, next};
        lineSize = 0;
    };
    float x = 0;
    size_t lastBreak = 0;  // index after the last space on the line, 0 when none
    while (i < chars.size()) {
        const Char& c = chars[i];
        if (c.codepoint == U'\n') {
            // The newline's own size counts, so a blank line gets a height from its run.
            lineSize = std::max(lineSize, c.run->size);
            finish(i, i + 1);
            x = 0;
            lastBreak = 0;
            ++i;
            continue;
        }
        // Spaces may hang over the edge without wrapping. Requiring i > line.begin leaves at least
        // one character on a line, so a box narrower than a glyph cannot loop forever.
        const bool overflow = wrapWidth > 0 && !IsSpace(c.codepoint) && x + c.advance > wrapWidth && i > line.begin;
        if (overflow) {
            // The word begun on this line is walked again on the next. With advances of 10 and a
            // wrap width of 50, "aaa bbb" overflows at the second b (40 + 10 fits, 50 + 10 does
            // not), and i goes back to 4, the first b.
            if (lastBreak > line.begin) {
                finish(lastBreak, lastBreak);  // wrap at the last space
                i = lastBreak;
            } else {
                finish(i, i);  // a word longer than the line breaks where it overflows
            }
            x = 0;
            lastBreak = 0;
            continue;
        }
        lineSize = std::max(lineSize, c.run->size);
        x += c.advance;
        if (IsSpace(c.codepoint)) lastBreak = i + 1;
        ++i;
    }
    // Runs even for empty input, so there is at least one line; text ending in a newline gets an
    // empty last line.
    finish(chars.size(), chars.size());
    return lines;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const Font& font, const TextLayoutSettings& settings) {
    TextLayout layout;
    const auto chars = Characters(runs, font);
    const auto lines = BreakLines(chars, settings.wordWrap ? settings.width : 0);
    // Gives a height to lines that hold no character at all, such as the one after a final
    // newline.
    const float fallbackSize = runs.empty() ? 0 : runs.front().size;

    float total = 0;
    std::vector<float> heights;
    for (const auto& line : lines) {
        const float size = line.size > 0 ? line.size : fallbackSize;
        heights.push_back(font.LineHeight(size) * settings.lineSpacing);
        total += heights.back();
        layout.size.x = std::max(layout.size.x, line.width);
    }
    layout.size.y = total;
    float y = 0;
    // Text taller than the box starts above it: a total of 120 in a height of 100 gives y = -10,
    // with 10 pixels over at each end.
    if (settings.vertical == 1) y = (settings.height - total) * 0.5f;
    if (settings.vertical == 2) y = settings.height - total;
    layout.top = y;

    for (size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        const float size = line.size > 0 ? line.size : fallbackSize;
        // Runs of different sizes share one baseline, set by the line's size. Extra spacing is
        // split above and below: a line height of 20 at spacing 1.5 lowers the baseline by 5.
        const float baseline = y + font.Ascent(size) + (heights[l] - font.LineHeight(size)) * 0.5f;
        float x = 0;
        if (settings.horizontal == 1) x = (settings.width - line.width) * 0.5f;
        if (settings.horizontal == 2) x = settings.width - line.width;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            // Spaces yield no glyph but still move the pen.
            if (!IsSpace(c.codepoint))
                layout.glyphs.push_back({c.codepoint, c.run->bold, c.run->italic, c.run->color, c.run->size, x, baseline});
            x += c.advance;
        }
        y += heights[l];
    }
    return layout;
}

Vec2 MeasureText(const std::vector<TextRun>& runs, const Font& font, float lineSpacing) {
    TextLayoutSettings settings;
    settings.lineSpacing = lineSpacing;
    return LayoutText(runs, font, settings).size;
}

}  // namespace platform::gl
