// The font's distance fields: GlyphSdf gives stb_truetype's own field byte for byte, for every
// glyph the game can show, at the font's settings and at others (another size, padding, edge
// value and scale, so that a different saturating distance is covered too).
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <optional>
#include <string>

#include "platform/render/gl/font.h"
#include "platform/render/gl/glyph_sdf.h"
#include "platform/storage/file_io.h"

namespace tidyfold_test {
namespace {

using platform::gl::Font;

// One set of arguments handed unchanged to both generators; size becomes a font scale through
// stbtt_ScaleForPixelHeight first.
struct Settings {
    float size;  // pixels, ascender to descender
    int padding;
    unsigned char onEdge;
    // Change in field value per pixel of distance from the outline, where the value is onEdge.
    // With 180 and 60 the field falls to 0 three pixels outside and saturates at 255 after (255 -
    // 180) / 60 = 1.25 pixels inside.
    float pixelDistScale;
};

TEST(GlyphSdf, IsStbTruetypesFieldByteForByte) {
    const Settings settings[] = {
        {Font::kBakeSize, Font::kSdfPadding, static_cast<unsigned char>(Font::kSdfOnEdge), Font::kSdfPixelScale},
        {90, 8, 100, 9.5f},
        {12, 3, 180, 60},
    };
    std::u32string characters;
    for (char32_t c = 32; c < 127; ++c) characters += c;
    characters += U"éÄßøœ€…•–“”½©";
    int compared = 0;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        // stbtt_fontinfo keeps a pointer into these bytes, so they must outlive every use of info.
        const std::optional<std::string> bytes = platform::FileIO::Read(std::string(TIDYFOLD_ASSETS_DIR) + "/fonts/" + file);
        ASSERT_TRUE(bytes) << file;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
        stbtt_fontinfo info{};
        ASSERT_TRUE(stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) << file;
        for (const Settings& s : settings) {
            const float scale = stbtt_ScaleForPixelHeight(&info, s.size);
            for (char32_t c : characters) {
                const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
                // Index 0 means the font has no glyph for this character.
                if (glyph == 0) continue;
                int w0 = 0, h0 = 0, x0 = 0, y0 = 0, w1 = 0, h1 = 0, x1 = 0, y1 = 0;
                unsigned char* expected =
                    stbtt_GetGlyphSDF(&info, scale, glyph, s.padding, s.onEdge, s.pixelDistScale, &w0, &h0, &x0, &y0);
                unsigned char* actual =
                    platform::gl::GlyphSdf(info, scale, glyph, s.padding, s.onEdge, s.pixelDistScale, &w1, &h1, &x1, &y1);
                SCOPED_TRACE(std::string(file) + " U+" + std::to_string(static_cast<uint32_t>(c)) + " at " +
                             std::to_string(s.size));
                // A glyph without an outline, such as the space, has no field: both must then
                // return null.
                ASSERT_EQ(expected == nullptr, actual == nullptr);
                if (expected) {
                    // The sizes must match before the bytes are compared, since the loop below
                    // indexes both buffers by w0 * h0.
                    ASSERT_EQ(w0, w1);
                    ASSERT_EQ(h0, h1);
                    EXPECT_EQ(x0, x1);
                    EXPECT_EQ(y0, y1);
                    int differing = 0;
                    for (int i = 0; i < w0 * h0; ++i) differing += expected[i] != actual[i];
                    EXPECT_EQ(differing, 0);
                    ++compared;
                }
                // Both buffers are released the same way, and null is accepted here.
                stbtt_FreeSDF(expected, nullptr);
                stbtt_FreeSDF(actual, nullptr);
            }
        }
    }
    // Guards against a pass with nearly everything skipped: 95 ASCII and 13 other characters, in 3
    // settings and 2 fonts, give at most 648 comparisons.
    EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace tidyfold_test
