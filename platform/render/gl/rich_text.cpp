/*
 * Turns label markup into styled runs in one scan from left to right. ParseRichText hands the text
 * between a '<' and the next '>' to ParseTag; an accepted tag changes the bold and italic counters
 * or the colour and size stacks, and the text gathered so far is closed off as a run in the old
 * style. Whatever is not an applied tag is copied as plain characters. A last step joins
 * neighbouring runs that look the same.
 */
#include "platform/render/gl/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform::gl {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case here, since ParseColorValue lowers its input before comparing. "green"
// is half intensity; full green is "lime".
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"darkblue", {0, 0, 0.627f, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { Bold, Italic, Color, Size };

// The colour and size are filled only by opening tags of that kind; a closing tag leaves the
// defaults and the caller pops its stack instead.
struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    float size = 0;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which UTF-8 bytes can be
    // where char is signed.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is stripped, so "red' keeps both marks. The size check stops a lone
    // quote from counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// The tag written between '<' and '>' (exclusive), or nothing when it is not one we know.
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag{TagKind::Bold};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const auto eq = body.find('=');
    // Without '=', eq is npos and substr takes the whole body as the name.
    const std::string name = Lower(body.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    // Kept apart from an empty value: "b=" has a value, though an empty one, and is refused.
    const bool hasValue = eq != std::string_view::npos;
    if (name == "b" || name == "i") {
        if (hasValue) return std::nullopt;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
        auto color = ParseColorValue(value);
        if (!color) return std::nullopt;
        tag.color = *color;
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
        float size = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must fill the whole value, so "12px" is refused. Writing the test as !(size >
        // 0) turns away NaN along with zero and negatives.
        if (ec != std::errc{} || end != value.data() + value.size() || !(size > 0)) return std::nullopt;
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Checking the length first also keeps the loop below within the eight digits.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int digits[8] = {};
        for (size_t i = 0; i < hex.size(); ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        // Alpha stays 1 when the value has only three or six digits.
        float c[4] = {1, 1, 1, 1};
        if (hex.size() <= 4) {
            // Times 17 repeats a digit: 8 becomes 136, the same as hex 88, and f becomes 255.
            for (size_t i = 0; i < hex.size(); ++i) c[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        } else {
            for (size_t i = 0; i < hex.size() / 2; ++i)
                c[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    const std::string name = Lower(value);
    for (const auto& named : kNamedColors)
        if (named.name == name) return named.color;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, bool richText, Color baseColor, float baseSize, bool baseBold) {
    std::vector<TextRun> runs;
    TextRun current{"", baseBold, false, baseColor, baseSize};
    if (!richText) {
        current.text = std::string(text);
        if (!current.text.empty()) runs.push_back(std::move(current));
        return runs;
    }
    // Counters rather than flags, so that in <b><b>x</b>y</b> the y is still bold.
    int boldDepth = 0, italicDepth = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    auto style = [&] {
        TextRun run;
        // The base weight is added here and not counted, so </b> cannot switch off a label's own
        // bold.
        run.bold = baseBold || boldDepth > 0;
        run.italic = italicDepth > 0;
        run.color = colors.empty() ? baseColor : colors.back();
        run.size = sizes.empty() ? baseSize : sizes.back();
        return run;
    };
    // Called after a tag has changed the counters or stacks, while current still carries the style
    // from before it: the old text is stored first, then the new style is taken up.
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current = style();
    };
    current = style();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                if (auto tag = ParseTag(text.substr(i + 1, close - i - 1))) {
                    // Stays true unless a closing tag finds nothing open; such a tag falls through
                    // and is copied as text.
                    bool applied = true;
                    switch (tag->kind) {
                        case TagKind::Bold:
                            if (!tag->closing) ++boldDepth;
                            else if (boldDepth > 0) --boldDepth;
                            else applied = false;
                            break;
                        case TagKind::Italic:
                            if (!tag->closing) ++italicDepth;
                            else if (italicDepth > 0) --italicDepth;
                            else applied = false;
                            break;
                        case TagKind::Color:
                            if (!tag->closing) colors.push_back(tag->color);
                            else if (!colors.empty()) colors.pop_back();
                            else applied = false;
                            break;
                        case TagKind::Size:
                            if (!tag->closing) sizes.push_back(tag->size);
                            else if (!sizes.empty()) sizes.pop_back();
                            else applied = false;
                            break;
                    }
                    if (applied) {
                        flush();
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Only one character is taken, even after a refused tag, so a later tag is still found: in
        // "<x <b>hi" the body "x <b" is refused, then the scan reaches <b> and applies it.
        current.text.push_back(text[i]);
        ++i;
    }
    if (!current.text.empty()) runs.push_back(std::move(current));
    // Neighbouring runs of the same style (an empty tag pair between them) become one.
    std::vector<TextRun> merged;
    // Also joins <b>x</b><b>y</b> into one bold run "xy".
    for (auto& run : runs) {
        if (!merged.empty() && merged.back().bold == run.bold && merged.back().italic == run.italic &&
            merged.back().color == run.color && merged.back().size == run.size)
            merged.back().text += run.text;
        else merged.push_back(std::move(run));
    }
    return merged;
}

}  // namespace platform::gl
