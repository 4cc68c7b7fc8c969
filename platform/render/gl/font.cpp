/*
 * Reads a regular and an optional bold TrueType face, measures text with them and bakes glyphs
 * into a shared distance-field atlas, and decodes UTF-8 into the code points those calls take.
 * Load must succeed before any metric or glyph is asked for, since these dereference the regular
 * face unchecked. GetGlyph places each new glyph on the atlas' current shelf and widens the span
 * of changed rows, which TakeChangedRows hands to the uploader and resets.
 */
#include "platform/render/gl/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "platform/render/gl/glyph_sdf.h"
#include "platform/runtime/log.h"
#include "platform/storage/file_io.h"

namespace platform::gl {

struct Font::Face {
    std::string data;  // the font file, which `info` points into
    stbtt_fontinfo info{};
    float ascent = 0, descent = 0, lineGap = 0;  // font units
    float unitsPerSize = 1;                      // font units per pixel of font size 1

    bool Open(const std::string& path) {
        std::optional<std::string> bytes;
        try {
            bytes = FileIO::Read(path);
        } catch (const std::exception&) {
            return false;
        }
        // The bytes must be in their final place before stbtt_InitFont, because `info` keeps
        // pointing into them; `data` must not change afterwards.
        if (!bytes) return false;
        data = std::move(*bytes);
        if (data.empty()) return false;
        auto* font = reinterpret_cast<unsigned char*>(data.data());
        if (!stbtt_InitFont(&info, font, stbtt_GetFontOffsetForIndex(font, 0))) return false;
        int a = 0, d = 0, g = 0;
        stbtt_GetFontVMetrics(&info, &a, &d, &g);
        ascent = static_cast<float>(a);
        // stb_truetype gives the descent as negative below the baseline; it is flipped here so
        // that heights add up. Ascent 1900 and descent -500 make 2400 units, so size 36 scales by
        // 0.015.
        descent = static_cast<float>(-d);
        lineGap = static_cast<float>(g);
        unitsPerSize = ascent + descent;
        return true;
    }
    float Scale(float size) const { return size / unitsPerSize; }
};

// Defined here, where Face is complete, because unique_ptr needs the whole type to delete it.
Font::Font() = default;
Font::~Font() = default;

bool Font::LoadDefault(const std::string& assetsPath) {
    auto loadFrom = [this](const std::string& folder) {
        return Load(folder + "/DejaVuSans.ttf", folder + "/DejaVuSans-Bold.ttf");
    };
    if (loadFrom(assetsPath + "/fonts") || loadFrom("/usr/share/fonts/truetype/dejavu")) return true;
    Log::Error("no font found: fonts/DejaVuSans.ttf is missing from the assets");
    return false;
}

bool Font::Load(const std::string& regularPath, const std::string& boldPath) {
    auto regular = std::make_unique<Face>();
    // Nothing of the font is touched until the regular face has opened, so a failed load keeps the
    // faces and glyphs it had.
    if (!regular->Open(regularPath)) return false;
    auto bold = std::make_unique<Face>();
    if (!bold->Open(boldPath)) bold.reset();  // bold falls back to the regular face
    regular_ = std::move(regular);
    bold_ = std::move(bold);
    // Cached glyphs hold atlas positions of the old faces; clearing them also ends the references
    // GetGlyph gave out.
    glyphs_.clear();
    // Rows the texture may still hold from the faces before are sent again as glyphs take them.
    atlas_.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    changed_ = {};
    return true;
}

bool Font::loaded() const { return regular_ != nullptr; }

// A bold face may carry only some characters (the web build ships just those of its bold
// texts): the others come from the regular face.
bool Font::UsesBold(char32_t codepoint, bool bold) const {
    // Glyph index 0 means that the face lacks the character.
    return bold && bold_ && stbtt_FindGlyphIndex(&bold_->info, static_cast<int>(codepoint)) != 0;
}
const Font::Face& Font::FaceFor(char32_t codepoint, bool bold) const {
    return UsesBold(codepoint, bold) ? *bold_ : *regular_;
}

float Font::Advance(char32_t codepoint, bool bold, float size) const {
    const Face& face = FaceFor(codepoint, bold);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * face.Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, bool bold, float size) const {
    // A kerning pair has meaning only within one face, so a pair that mixes faces is looked up and
    // scaled in the regular one.
    const Face& face = UsesBold(left, bold) && UsesBold(right, bold) ? *bold_ : *regular_;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(left), static_cast<int>(right))) *
           face.Scale(size);
}

// Vertical metrics come from the regular face even for bold text, so both share one baseline and
// line height.
float Font::Ascent(float size) const { return regular_->ascent * regular_->Scale(size); }
float Font::Descent(float size) const { return regular_->descent * regular_->Scale(size); }
float Font::LineHeight(float size) const {
    return (regular_->ascent + regular_->descent + regular_->lineGap) * regular_->Scale(size);
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, bool bold) {
    const bool useBold = UsesBold(codepoint, bold);
    // The key holds the face really used, in bit 32 above the code point, so a bold request that
    // falls back shares the regular glyph's entry.
    const uint64_t key = (static_cast<uint64_t>(useBold) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph glyph;
    const Face& face = useBold ? *bold_ : *regular_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        GlyphSdf(face.info, face.Scale(kBakeSize), stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint)),
                 kSdfPadding, static_cast<unsigned char>(kSdfOnEdge), kSdfPixelScale, &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
        // The extra 1 keeps an empty column after the glyph: at shelfX_ 1000 a width of 23 just
        // fits in 1024, while 24 starts a new shelf.
        if (shelfX_ + w + 1 > kAtlasWidth) {  // next shelf
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 <= kAtlasHeight && w + 2 <= kAtlasWidth) {
            // The glyph's rows and the empty one on each side, which sampling at its edges reads.
            const Rows rows{shelfY_ - 1, shelfY_ + h + 1};
            // The width is fixed, so growing only appends zeroed rows and leaves baked glyphs in
            // place. A first glyph 40 high at shelfY_ 1 takes rows 0 to 42, end excluded.
            if (atlasRows() < rows.end) atlas_.resize(static_cast<size_t>(rows.end) * kAtlasWidth, 0);
            changed_ =
                changed_.empty() ? rows : Rows{std::min(changed_.first, rows.first), std::max(changed_.end, rows.end)};
            for (int row = 0; row < h; ++row)
                std::copy_n(sdf + static_cast<size_t>(row) * w, w,
                            atlas_.begin() + static_cast<std::ptrdiff_t>((shelfY_ + row) * kAtlasWidth + shelfX_));
            glyph = {false, shelfX_, shelfY_, w, h, static_cast<float>(xoff), static_cast<float>(yoff)};
            shelfX_ += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h);
        } else if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("the font atlas is full; further glyphs are not drawn");
        }
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // Empty glyphs are cached too, so a space or a glyph that found no room is not baked again.
    return glyphs_.emplace(key, glyph).first->second;
}

Font::Rows Font::TakeChangedRows() { return std::exchange(changed_, Rows{}); }

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence. The bounds test after it lets the loop below read them
        // unchecked.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // U+00E9.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a valid character right after a broken sequence
            // survives: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace platform::gl
