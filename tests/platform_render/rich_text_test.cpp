// Rich-text markup of labels: styles, nesting, and text that only looks like a tag.
#include <gtest/gtest.h>

#include "platform/render/gl/rich_text.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::gl::ParseColorValue;
using platform::gl::ParseRichText;
using platform::gl::TextRun;

// Parses short marked-up strings and checks the list of runs that comes back, each a stretch of
// text with the style in force there. This colour and the size passed in are the style outside all
// tags, so a run that shows them again proves that a closing tag restored what was there before.
// The last test calls the colour parser on its own.
const Color kBase{0.1f, 0.2f, 0.3f, 1};

TEST(RichText, PlainTextIsOneRunAndTagsStayTextWithoutRichText) {
    auto runs = ParseRichText("a <b>b</b>", false, kBase, 20);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (TextRun{"a <b>b</b>", false, false, kBase, 20}));
    // Empty text gives no runs at all, not one empty run.
    EXPECT_TRUE(ParseRichText("", true, kBase, 20).empty());
}

TEST(RichText, BoldColourAndSizeNestAndClose) {
    // Each change of style starts a new run: "red" keeps the bold around it, " shirt" drops only
    // the colour, and the lone space between the bold and the sized part counts too, which makes
    // seven.
    auto runs = ParseRichText("Fold <b>the <color=#ff0000>red</color> shirt</b> <size=30>now</size>!", true, kBase, 20);
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0], (TextRun{"Fold ", false, false, kBase, 20}));
    EXPECT_EQ(runs[1], (TextRun{"the ", true, false, kBase, 20}));
    EXPECT_EQ(runs[2], (TextRun{"red", true, false, Color{1, 0, 0, 1}, 20}));
    EXPECT_EQ(runs[3], (TextRun{" shirt", true, false, kBase, 20}));
    EXPECT_EQ(runs[4], (TextRun{" ", false, false, kBase, 20}));
    EXPECT_EQ(runs[5], (TextRun{"now", false, false, kBase, 30}));
    EXPECT_EQ(runs[6], (TextRun{"!", false, false, kBase, 20}));
}

TEST(RichText, InnermostColourWinsAndClosingRestoresTheOuter) {
    auto runs = ParseRichText("<color=yellow>a<color=#00f>b</color>c</color>d", true, kBase, 10);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].color, (Color{1, 1, 0, 1}));
    // The short form doubles each digit, so #00f equals #0000ff.
    EXPECT_EQ(runs[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(runs[2].color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(runs[3].color, kBase);
}

TEST(RichText, UnknownMalformedOrUnopenedTagsAreShownAsWritten) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A rejected tag loses no characters. After an unknown colour name the closing tag stays
    // visible as well, because no colour was opened for it to close.
    const Case cases[] = {
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<u>x</u>", "<u>x</u>"},
        {"<color=nonsense>x</color>", "<color=nonsense>x</color>"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"</b>x", "</b>x"},
        {"<size=-3>x", "<size=-3>x"},
        {"a <b", "a <b"},
        {"<b=1>x", "<b=1>x"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Joining the runs keeps the check independent of how the parser splits rejected markup.
        for (auto& run : ParseRichText(c.text, true, kBase, 10)) shown += run.text;
        EXPECT_EQ(shown, c.shown) << c.text;
    }
    // An unclosed tag styles the rest of the text.
    auto runs = ParseRichText("<b>bold to the end", true, kBase, 10);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].bold);
}

TEST(RichText, ColourValues) {
    // Each pair of hex digits is divided by 255, so 80 becomes 128 / 255; without a fourth pair
    // alpha is 1.
    EXPECT_EQ(ParseColorValue("#FF8000"), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(ParseColorValue("#ff800080"), (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(ParseColorValue("#f00"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(ParseColorValue("White"), (Color{1, 1, 1, 1}));
    // Bad digits, a bare # and empty text give no value rather than a default colour.
    EXPECT_FALSE(ParseColorValue("#ggg"));
    EXPECT_FALSE(ParseColorValue("#"));
    EXPECT_FALSE(ParseColorValue(""));
}

}  // namespace
}  // namespace tidyfold_test
