// The web build's strtod and strtof (float_scan.h) held against the host C library's, which also
// rounds correctly: the same value to the bit, the same end, the same ERANGE.
#include "platform/backend/web/compat/float_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

using platform::compat::ScanFloat;

template <typename T>
T Host(const char* text, char** end) {
    if constexpr (sizeof(T) == 4) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

// Same bits, same end, same errno (ERANGE or not: the host's EINVAL is optional).
template <typename T>
void ExpectSameAsHost(const std::string& text, bool compareErrno = true) {
    char* hostEnd = nullptr;
    char* ownEnd = nullptr;
    errno = 0;
    const T host = Host<T>(text.c_str(), &hostEnd);
    const bool hostRange = errno == ERANGE;
    errno = 0;
    const T own = ScanFloat<T>(text.c_str(), &ownEnd);
    const bool ownRange = errno == ERANGE;
    SCOPED_TRACE(text + (sizeof(T) == 4 ? " (float)" : " (double)"));
    if (std::isnan(host)) {
        EXPECT_TRUE(std::isnan(own));
    } else {
        EXPECT_EQ(std::memcmp(&host, &own, sizeof(T)), 0) << host << " against " << own;
    }
    EXPECT_EQ(ownEnd - text.c_str(), hostEnd - text.c_str());
    // C libraries differ in whether a number rounded up to a power of two at the bottom of the
    // range (the smallest normal float, a subnormal power of two) underflowed: this one says no,
    // as the web build's does (UnderflowIsWhatTheWebBuildsCLibrarySays).
    typename fast_float::binary_format<T>::equiv_uint bits;
    std::memcpy(&bits, &own, sizeof bits);
    const bool bottomPowerOfTwo = std::fabs(own) <= std::numeric_limits<T>::min() && std::popcount(bits << 1) == 1;
    if (compareErrno && !bottomPowerOfTwo) {
        EXPECT_EQ(ownRange, hostRange);
    }
}

template <typename T>
void ExpectBoth(const std::string& text, bool compareErrno = true) {
    ExpectSameAsHost<float>(text, compareErrno);
    ExpectSameAsHost<double>(text, compareErrno);
}

TEST(FloatScanTest, TextAroundTheDigitsReadsAsTheCLibraryReadsIt) {
    for (const char* text :
         {"0", "-0", "+1.5", "  \t\n42", "1e5", "1E-5", "1e", "1e+", "1e+x", "1.", ".5", ".", "-.", "+", "-", "", "x",
          "1.2.3", "12abc", "1,5", "inf", "-INF", "infinity", "InFiNiTyX", "infinit", "in", "i", "+-1", "--1", "0x", "0x.",
          "0x1p3", "-0X1.8P-1", "0x1.fffffffffffffp1023", "0x1p-1074", "0x1p-1075", "0x1.8p-1074", "0x123456789abcdef123p0",
          "0x1p", "0x1p+", "0xg", "0x.8", "00012", "0.000", "0e999999", "1e999999", "1e-999999",
          "123456789012345678901234567890", "0.1e-310", "4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
          "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308", "3.4028235e38", "3.40282357e38",
          "1.4e-45", "7e-46", "7.1e-46", "9007199254740993", "9007199254740992.9999999999999999999999",
          "0.30000000000000004", "2.2250738585072011e-308", "2.2250738585072014e-308", "1.17549435e-38", "1.1754942e-38",
          // Exponents past 32 bits (and past what the digits' parser keeps) stay as large as they read.
          "1e2200000000", "1e-2200000000", "1e4294967297", "0.001e2147483650", "1e99999999999999999999",
          "-1e-99999999999999999999", "123456789012345678901234567890e-2147483700"})
        // Hexadecimal out of range: the web's C library says ERANGE far less often than this host's.
        ExpectBoth<double>(text, std::strchr(text, 'x') == nullptr && std::strchr(text, 'X') == nullptr);
}

// What the web build's C library (Emscripten's musl) says, as measured there: a number that
// rounds up to a subnormal power of two did not underflow; one that rounds down to it, or to any
// other subnormal, or to zero, did.
TEST(FloatScanTest, UnderflowIsWhatTheWebBuildsCLibrarySays) {
    const struct {
        const char* text;
        bool isFloat, underflow;
    } cases[] = {
        {"4.9e-324", false, false},
        {"2.4703282292062328e-324", false, false},
        {"94e-325", false, false},
        {"8.513164122985228219e-324", false, false},
        {"5e-324", false, true},
        {"1e-310", false, true},
        {"2e-324", false, true},
        {"1e-400", false, true},
        {"1.4e-45", true, false},
        {"7.1e-46", true, false},
        {"2.8025969286496341e-45", true, false},
        {"5.4198049629137022e-45", true, false},
        {"1.5e-45", true, true},
        {"1e-40", true, true},
        {"7e-46", true, true},
        {"1.1754942e-38", true, true},
        {"0x1p-1075", false, true},
        {"0x1p-1074", false, false},
        {"0x1.8p-1075", false, false},
        {"0x1p1024", false, false},
        {"0x1p2000", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        errno = 0;
        if (c.isFloat) {
            ScanFloat<float>(c.text, nullptr);
        } else {
            ScanFloat<double>(c.text, nullptr);
        }
        EXPECT_EQ(errno == ERANGE, c.underflow);
    }
}

TEST(FloatScanTest, NotANumberHasNoSignAndTakesItsParenthesis) {
    const struct {
        const char* text;
        size_t end;
    } cases[] = {{"nan", 3}, {"-NaN", 4}, {"nan(123_abc)", 12}, {"nan(12", 3}, {"nan()", 5}, {"nan(1-2)", 3}, {"na", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char* end = nullptr;
        const double value = ScanFloat<double>(c.text, &end);
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.end);
        if (c.end == 0) continue;
        EXPECT_TRUE(std::isnan(value));
        EXPECT_FALSE(std::signbit(value));
        EXPECT_FALSE(std::signbit(ScanFloat<float>(c.text, nullptr)));
    }
}

TEST(FloatScanTest, EveryFormOfRandomFloatsReadsBackAsTheCLibraryReadsIt) {
    std::mt19937_64 random(20261224);
    char text[1200];
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        float single = static_cast<float>(value);
        for (const char* format : {"%.17g", "%.16e", "%.25g", "%.9g"}) {
            std::snprintf(text, sizeof text, format, value);
            ExpectBoth<double>(text);
            std::snprintf(text, sizeof text, format, static_cast<double>(single));
            ExpectBoth<double>(text);
        }
    }
}

TEST(FloatScanTest, RandomDigitsAndExponentsReadAsTheCLibraryReadsThem) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int digits = 1 + static_cast<int>(random() % 40);
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        text += 'e' + std::to_string(static_cast<int>(random() % 760) - 380);
        ExpectBoth<double>(text);
    }
}

// Numbers exactly halfway between two floats, and just either side of that, written out in full:
// the big-integer comparison decides these.
TEST(FloatScanTest, HalfwayPointsRoundToEvenAndTheirNeighboursAwayFromThem) {
    std::mt19937_64 random(11);
    char text[1300];
    for (int i = 0; i < 3000; ++i) {
        const uint64_t bits = random() % 0x7fefffffffffffffULL;
        double below;
        std::memcpy(&below, &bits, sizeof below);
        const long double halfway = (static_cast<long double>(below) + std::nextafter(below, INFINITY)) / 2;
        std::snprintf(text, sizeof text, "%.800Le", halfway);  // exact: a double's halfway needs 767 digits
        ExpectSameAsHost<double>(text);
        std::string longer = text;
        const size_t e = longer.find('e');
        ExpectSameAsHost<double>(longer.substr(0, e) + "0000001" + longer.substr(e));
        for (size_t d = e - 1; d > 0; --d) {  // the last non-zero digit less one: just below
            if (longer[d] >= '1' && longer[d] <= '9') {
                --longer[d];
                break;
            }
        }
        ExpectSameAsHost<double>(longer);

        float single;
        const uint32_t singleBits = static_cast<uint32_t>(random() % 0x7f7fffffU);
        std::memcpy(&single, &singleBits, sizeof single);
        const double singleHalfway = (static_cast<double>(single) + std::nextafter(single, INFINITY)) / 2;
        std::snprintf(text, sizeof text, "%.160e", singleHalfway);
        ExpectSameAsHost<float>(text);
    }
}

}  // namespace
