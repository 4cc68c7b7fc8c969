// Culture::FormatFixed: the one-decimal and whole-number texts the diagnostics show.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/culture.h"

using platform::Culture;

namespace {

// Halves move away from zero: 0.25f with one decimal gives 0.3 and 2.5f with none gives 3, where
// half-to-even would give 0.2 and 2.
TEST(CultureFormatTest, FixedTextRoundsTheSignificantDigitsHalfAwayFromZero) {
    const Culture& inv = Culture::Invariant();
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // Some rows pin edge cases: 9.96 carries into a new digit, and -0.04 loses its sign once it
    // rounds to zero.
    const Case cases[] = {
        {1.6666666f, 1, "1.7"},
        {600.0f, 0, "600"},
        {15.960110f, 1, "16.0"},
        {62.656f, 0, "63"},
        {0.05f, 1, "0.1"},
        {0.04f, 1, "0.0"},
        {0.25f, 1, "0.3"},
        {2.5f, 0, "3"},
        {-2.5f, 0, "-3"},
        {9.96f, 1, "10.0"},
        {0.0f, 1, "0.0"},
        {-0.04f, 1, "0.0"},
        {1234567.0f, 1, "1234567.0"},
        {0.004f, 0, "0"},
        // A float is taken to 7 significant digits first: 16.65f is 16.6499996..., shown 16.7.
        {16.65f, 1, "16.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(inv.FormatFixed(c.value, c.decimals), c.text);
    }
    // Values that are not finite come out as words, with no decimals added.
    EXPECT_EQ(inv.FormatFixed(std::nanf(""), 1), "NaN");
    EXPECT_EQ(inv.FormatFixed(std::numeric_limits<float>::infinity(), 0), "Infinity");
    // The binary value of 0.35 lies just below the half, so rounding it directly would give 0.3.
    EXPECT_EQ(inv.FormatFixed(0.35, 1), "0.4");  // a double keeps 15 digits: 0.35000000000000
}

TEST(CultureFormatTest, FixedTextUsesTheCulturesSeparator) {
    const Culture german = Culture::FromLocaleName("de_DE.UTF-8");
    EXPECT_EQ(german.FormatFixed(1.5f, 1), "1,5");
    // With no decimals there is no separator to translate.
    EXPECT_EQ(german.FormatFixed(60.0f, 0), "60");
    EXPECT_EQ(Culture::FromLocaleName("en_US.UTF-8").FormatFixed(1.5f, 1), "1.5");
}

}  // namespace
