#pragma once
// Font: the UI's TrueType font (DejaVu Sans, regular and bold) as signed-distance-field glyphs.
// Glyphs are baked on first use into one single-channel atlas, so any text size stays sharp.
// No GL here: the renderer uploads the rows of the atlas that change. The atlas' memory grows
// with the rows its glyphs take (the first screen's texts fill a tenth of it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::gl {

class Font {
public:
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 1024;
    static constexpr float kBakeSize = 36;                             // pixel size the glyphs are baked at
    static constexpr int kSdfPadding = 5;                              // pixels of distance field around each glyph
    static constexpr float kSdfOnEdge = 128;                           // atlas value on the outline
    static constexpr float kSdfPixelScale = kSdfOnEdge / kSdfPadding;  // atlas units per pixel

    // A baked glyph: where it lies in the atlas and where its quad goes relative to the pen on the
    // baseline, at kBakeSize pixels (y down).
    struct Glyph {
        bool empty = true;  // nothing to draw (a space, or the atlas is full)
        int atlasX = 0, atlasY = 0, width = 0, height = 0;
        float offsetX = 0, offsetY = 0;
    };

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads "fonts/DejaVuSans.ttf" and "fonts/DejaVuSans-Bold.ttf" from the assets folder, or
    // from the system's font folder when the assets carry none. False when neither can be read.
    // Without a bold face, bold text is drawn regular; so is each character a bold face lacks.
    bool LoadDefault(const std::string& assetsPath);
    bool Load(const std::string& regularPath, const std::string& boldPath);
    bool loaded() const;

    // Metrics in pixels for a font size of `size` pixels (the ascender-to-descender height).
    float Advance(char32_t codepoint, bool bold, float size) const;
    float Kerning(char32_t left, char32_t right, bool bold, float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // positive: below the baseline
    float LineHeight(float size) const;

    // The glyph, baked into the atlas if this is its first use.
    const Glyph& GetGlyph(char32_t codepoint, bool bold);

    // The atlas' rows from the top down to the lowest glyph (and a row of margin); the rows below
    // hold nothing yet (0). The whole atlas is kAtlasWidth x kAtlasHeight.
    const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
    int atlasRows() const { return static_cast<int>(atlas_.size() / kAtlasWidth); }
    // The rows that glyphs were added to since the last call, with the empty row around each
    // glyph (what the texture must be sent again); first == end when none.
    struct Rows {
        int first = 0, end = 0;
        bool empty() const { return first >= end; }
    };
    Rows TakeChangedRows();

private:
    struct Face;
    std::unique_ptr<Face> regular_, bold_;
    bool UsesBold(char32_t codepoint, bool bold) const;
    const Face& FaceFor(char32_t codepoint, bool bold) const;

    std::vector<uint8_t> atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    Rows changed_;
    bool warnedFull_ = false;
};

// Decodes UTF-8, one code point at a time; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform::gl
