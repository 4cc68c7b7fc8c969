// Text layout with the real font: wrapping at spaces, alignment in the box, line heights.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/gl/font.h"
#include "platform/render/gl/text_layout.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using namespace platform::gl;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font_.LoadDefault(TIDYFOLD_ASSETS_DIR)) GTEST_SKIP() << "no font";
    }
    std::vector<TextRun> Plain(const char* text, float size = 20) {
        return ParseRichText(text, false, Color::White(), size);
    }
    // Lines as the distinct baselines, top to bottom.
    static std::vector<float> Baselines(const TextLayout& layout) {
        std::vector<float> b;
        for (auto& g : layout.glyphs)
            if (b.empty() || g.baseline != b.back()) b.push_back(g.baseline);
        return b;
    }
    Font font_;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    TextLayoutSettings s;
    s.width = MeasureText(Plain("Tap to st"), font_).x;  // "start" does not fit after "Tap to "
    s.wordWrap = true;
    auto layout = LayoutText(Plain("Tap to start folding"), font_, s);
    const auto lines = Baselines(layout);
    ASSERT_GE(lines.size(), 2u);
    for (auto& g : layout.glyphs) EXPECT_LE(g.x, s.width) << static_cast<char>(g.codepoint);
    // The first line ends with a whole word: "Tap to" (no glyph of "start" on it).
    int onFirst = 0;
    for (auto& g : layout.glyphs) onFirst += g.baseline == lines[0];
    EXPECT_EQ(onFirst, 5);  // T a p t o; spaces carry no glyph
    EXPECT_GT(layout.size.x, 0);
    EXPECT_LE(layout.size.x, s.width);

    auto word = LayoutText(Plain("Supercalifragilistic"), font_, s);
    EXPECT_GE(Baselines(word).size(), 2u) << "a word wider than the line is broken";
    EXPECT_EQ(word.glyphs.size(), 20u);

    s.wordWrap = false;
    EXPECT_EQ(Baselines(LayoutText(Plain("Tap to start folding"), font_, s)).size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheBox) {
    const auto runs = Plain("Level 3");
    const float width = MeasureText(runs, font_).x;
    TextLayoutSettings s;
    s.width = 400;
    s.height = 200;
    for (int h = 0; h < 3; ++h) {
        for (int v = 0; v < 3; ++v) {
            s.horizontal = h;
            s.vertical = v;
            auto layout = LayoutText(runs, font_, s);
            ASSERT_FALSE(layout.glyphs.empty());
            const float left = layout.glyphs.front().x;
            EXPECT_NEAR(left, (400 - width) * 0.5f * static_cast<float>(h), 0.5f) << h << v;
            EXPECT_NEAR(layout.top, (200 - layout.size.y) * 0.5f * static_cast<float>(v), 0.5f) << h << v;
        }
    }
}

TEST_F(TextLayoutTest, NewlinesAndSizesSetTheLineHeights) {
    auto two = LayoutText(Plain("a\nb"), font_, {});
    ASSERT_EQ(Baselines(two).size(), 2u);
    EXPECT_NEAR(two.size.y, 2 * font_.LineHeight(20), 0.01f);
    // A larger run makes its line taller; bold advances are wider than regular ones.
    auto mixed = LayoutText(ParseRichText("a <size=40>B</size>\nc", true, Color::White(), 20), font_, {});
    EXPECT_NEAR(mixed.size.y, font_.LineHeight(40) + font_.LineHeight(20), 0.01f);
    EXPECT_GT(font_.Advance(U'W', true, 20), font_.Advance(U'W', false, 20));
    // An empty line between two still counts.
    EXPECT_NEAR(LayoutText(Plain("a\n\nb"), font_, {}).size.y, 3 * font_.LineHeight(20), 0.01f);
}

// The web build ships a bold face with only the characters of its bold texts; the fixture's
// bold face has only "A" and "B".
TEST(BoldFace, CharactersItLacksComeFromTheRegularFace) {
    const std::string fonts = TIDYFOLD_ASSETS_DIR "/fonts/";
    Font full, partial;
    ASSERT_TRUE(full.Load(fonts + "DejaVuSans.ttf", fonts + "DejaVuSans-Bold.ttf"));
    ASSERT_TRUE(partial.Load(fonts + "DejaVuSans.ttf",
                             TIDYFOLD_ASSETS_DIR "/../tests/platform_render/fonts/DejaVuSans-Bold-AB.ttf"));
    for (char32_t c : {U'A', U'B'}) {
        SCOPED_TRACE(static_cast<char>(c));
        EXPECT_EQ(partial.Advance(c, true, 20), full.Advance(c, true, 20));
        EXPECT_NE(partial.Advance(c, true, 20), full.Advance(c, false, 20)) << "drawn bold";
        EXPECT_EQ(partial.GetGlyph(c, true).width, full.GetGlyph(c, true).width);
    }
    for (char32_t c : {U'C', U'a', U'7'}) {
        SCOPED_TRACE(static_cast<char>(c));
        EXPECT_EQ(partial.Advance(c, true, 20), full.Advance(c, false, 20));
        EXPECT_EQ(partial.Kerning(U'A', c, true, 20), full.Kerning(U'A', c, false, 20));
        const Font::Glyph& glyph = partial.GetGlyph(c, true);
        const Font::Glyph& regular = full.GetGlyph(c, false);
        EXPECT_FALSE(glyph.empty);
        EXPECT_EQ(glyph.width, regular.width);
        EXPECT_EQ(glyph.height, regular.height);
    }
}

TEST(Utf8, DecodesAndReplacesInvalidBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), std::u32string(U"a\u00E9\u20AC"));
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              std::u32string(U"\uFFFDb"));
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
}

}  // namespace
}  // namespace tidyfold_test
