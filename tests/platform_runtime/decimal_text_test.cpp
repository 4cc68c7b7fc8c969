// ScientificText, FixedText and GeneralText held against this C library's printf, which they
// stand in for in the web build.
#include "platform/runtime/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The conversion must hold a star for the precision followed by one double conversion, since
// snprintf receives an int and then a double. 2048 bytes are ample: the largest double in fixed
// form has 309 digits, and the highest precision used here adds a point and 20 more.
std::string Printf(const char* conversion, int precision, double value) {
    char text[2048];
    std::snprintf(text, sizeof text, conversion, precision, value);
    return text;
}

// ASSERT leaves only this helper: after a mismatch the remaining forms of that value are skipped,
// but the caller's loop goes on to the next value.
void ExpectPrintfText(double value, int precision) {
    ASSERT_EQ(platform::ScientificText(value, precision), Printf("%.*e", precision, value)) << value;
    ASSERT_EQ(platform::FixedText(value, precision), Printf("%.*f", precision, value)) << value;
    ASSERT_EQ(platform::GeneralText(value, precision), Printf("%.*g", precision, value)) << value;
}

// Ties (exact halves round to the even digit), carries through nines into a new leading digit,
// zeros with their sign, the ends of the double's range and what has no digits at all.
TEST(DecimalTextTest, EdgeValuesGetPrintfsText) {
    const double values[] = {
        0.0,
        -0.0,
        0.5,
        1.5,
        2.5,
        -2.5,
        0.125,
        0.375,
        1e-5,
        0.0001,
        0.00001234,
        9.5,
        99.5,
        0.95,
        9.9999999,
        999999.5,
        1e9,
        1e9f,
        123456789.0,
        1e15,
        1e16,
        1e22,
        1e23,
        0.1,
        0.2,
        0.3,
        1.0 / 3,
        2.0 / 3,
        16.65f,
        0.05f,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
    };
    for (double value : values)
        for (int precision : {0, 1, 2, 3, 6, 7, 9, 15, 17, 20}) ExpectPrintfText(value, precision);
}

TEST(DecimalTextTest, RandomValuesOfEveryMagnitudeGetPrintfsText) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 4000; ++i) {
        // The 64 bits are read as a double, so the exponents spread over the whole range;
        // infinities and NaNs turn up too and are skipped below.
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // The remainder runs from 0 to 20000000, so this gives floats from -10000 to 10000 in
        // steps of about a thousandth.
        const float single = static_cast<float>(static_cast<int64_t>(bits % 20000001) - 10000000) / 1000.0f;
        const int precision = static_cast<int>(random() % 18);
        if (std::isfinite(value)) ExpectPrintfText(value, precision);
        ExpectPrintfText(single, precision);
        // Shifting by 11 leaves 53 bits, which a double holds exactly; the exponent added runs
        // from -90 to 29.
        ExpectPrintfText(std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(random() % 120) - 90), precision);
    }
}

TEST(DecimalTextTest, GeneralTextDefaultsToSixDigits) {
    EXPECT_EQ(platform::GeneralText(1e9f), "1e+09");
    EXPECT_EQ(platform::GeneralText(1234567.0), "1.23457e+06");
    EXPECT_EQ(platform::GeneralText(0.5), "0.5");
}

}  // namespace
