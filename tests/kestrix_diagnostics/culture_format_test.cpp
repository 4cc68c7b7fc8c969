// Culture::Format and FormatFixed: the general and the one-decimal and whole-number texts the
// diagnostics show.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/culture.h"

using platform::Culture;

namespace {

// Ties move away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding half to even would
// give 2 and -2. A carry may add a digit (9.96 becomes 10.0), and a negative value that rounds to
// zero loses its sign (-0.04 becomes 0.0).
TEST(CultureFormatTest, FixedTextRoundsTheSignificantDigitsHalfAwayFromZero) {
    const Culture& inv = Culture::Invariant();
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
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
    // NaN and infinity come out as words, whatever number of decimals is asked for.
    EXPECT_EQ(inv.FormatFixed(std::nanf(""), 1), "NaN");
    EXPECT_EQ(inv.FormatFixed(std::numeric_limits<float>::infinity(), 0), "Infinity");
    // The nearest double to 0.35 lies just below it, so rounding the exact binary value would give
    // 0.3.
    EXPECT_EQ(inv.FormatFixed(0.35, 1), "0.4");  // a double keeps 15 digits: 0.35000000000000
}

TEST(CultureFormatTest, FixedTextUsesTheCulturesSeparator) {
    const Culture german = Culture::FromLocaleName("de_DE.UTF-8");
    EXPECT_EQ(german.FormatFixed(1.5f, 1), "1,5");
    // With no decimals there is no separator either.
    EXPECT_EQ(german.FormatFixed(60.0f, 0), "60");
    EXPECT_EQ(Culture::FromLocaleName("en_US.UTF-8").FormatFixed(1.5f, 1), "1.5");
}

}  // namespace

TEST(CultureFormatTest, GeneralTextIsPlainUnlessVeryLargeOrVerySmall) {
    struct Case {
        double value;
        bool single;
        const char* text;
    };
    // Size alone does not choose the exponent form for a float: 1e7 becomes 1E+07, yet the larger
    // 16777216, which needs all eight digits, stays plain. Small values switch between 0.0001 and
    // 0.00001, and exponents have at least two digits.
    const Case cases[] = {
        {0, true, "0"},
        {-0.0, true, "-0"},
        {1.5, true, "1.5"},
        {-2, true, "-2"},
        {100000, true, "100000"},
        {1234567, true, "1234567"},
        {1e7, true, "1E+07"},
        {16777216, true, "16777216"},
        {1.5e8, true, "1.5E+08"},
        {0.1, true, "0.1"},
        {0.0001, true, "0.0001"},
        {0.00001, true, "1E-05"},
        {-1.25e-7, true, "-1.25E-07"},
        {3.4028235e38, true, "3.4028235E+38"},
        {1e-45, true, "1E-45"},
        {100000, false, "100000"},
        {1e14, false, "100000000000000"},
        {1e15, false, "1E+15"},
        {123456789012345680.0, false, "1.2345678901234568E+17"},
        {0.1 + 0.2, false, "0.30000000000000004"},
        {1e-300, false, "1E-300"},
    };
    const Culture& inv = Culture::Invariant();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cast picks the float overload; 0.1f passed on as a double would need the digits
        // 0.10000000149011612.
        EXPECT_EQ(c.single ? inv.Format(static_cast<float>(c.value)) : inv.Format(c.value), c.text);
    }
    const Culture german = Culture::FromLocaleName("de_DE.UTF-8");
    EXPECT_EQ(german.Format(1.5f), "1,5");
    // The separator also applies to the digits before the exponent.
    EXPECT_EQ(german.Format(1.5e8f), "1,5E+08");
    EXPECT_EQ(german.Format(0.00025f), "0,00025");
    EXPECT_EQ(inv.Format(std::nanf("")), "NaN");
    EXPECT_EQ(inv.Format(-std::numeric_limits<double>::infinity()), "-Infinity");
}
