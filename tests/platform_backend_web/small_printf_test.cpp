// The web build's snprintf (small_printf.h) held against this C library's.
#include "platform/backend/web/compat/small_printf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// The layouts under test include ones the compiler warns of ("%08.3d": the 0 flag is ignored).
#pragma GCC diagnostic ignored "-Wformat"
#ifndef __clang__  // GCC's own warning: clang has no -Wformat-truncation
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif

namespace {

// SmallVsnprintf takes a va_list; this variadic wrapper lets one argument list go to it and to
// snprintf alike. The length waits in a local because va_end has to run before the return.
int Small(char* out, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = platform::compat::SmallVsnprintf(out, size, format, arguments);
    va_end(arguments);
    return length;
}

// Formats the arguments twice, into separate buffers, and compares both the text and the returned
// length. The arguments are evaluated twice, so they must have no side effects, and at least one
// must follow the format. Text over 127 characters is cut on both sides, but the length still
// covers the rest: 3.4028234663852886e38 in the first floating-point layout counts 143.
#define EXPECT_AS_SNPRINTF(format, ...)                                                           \
    do {                                                                                          \
        char own[128], standard[128];                                                             \
        const int ownLength = Small(own, sizeof own, format, __VA_ARGS__);                        \
        const int standardLength = std::snprintf(standard, sizeof standard, format, __VA_ARGS__); \
        EXPECT_EQ(std::string(own), std::string(standard)) << format;                             \
        EXPECT_EQ(ownLength, standardLength) << format;                                           \
    } while (false)

TEST(SmallPrintfTest, IntegersInEveryBaseSizeAndLayout) {
    for (int value : {0, 1, -1, 7, 42, -42, 255, 65535, 123456789, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(value);
        EXPECT_AS_SNPRINTF("%d|%i|%u|%o|%x|%X", value, value, static_cast<unsigned>(value), static_cast<unsigned>(value),
                           static_cast<unsigned>(value), static_cast<unsigned>(value));
        // For 0, "%.0d" writes no digits, giving "[]". A precision sets the least number of digits
        // and turns off zero padding: 7 in "%08.3d" is five spaces and "007".
        EXPECT_AS_SNPRINTF("[%5d][%-5d][%05d][%+d][% d][%.3d][%.0d][%8.3d][%-+8.3d][%08.3d]", value, value, value, value,
                           value, value, value, value, value, value);
        // The prefix counts towards the width, so 255 in "%#08x" is "0x0000ff". Zero gets no "0x",
        // yet "%#.0o" still writes "0" for it.
        EXPECT_AS_SNPRINTF("[%04x][%.4X][%#x][%#X][%#o][%#.0o][%#8x][%#08x][%-#8o]", static_cast<unsigned>(value),
                           static_cast<unsigned>(value), static_cast<unsigned>(value), static_cast<unsigned>(value),
                           static_cast<unsigned>(value), static_cast<unsigned>(value), static_cast<unsigned>(value),
                           static_cast<unsigned>(value), static_cast<unsigned>(value));
        EXPECT_AS_SNPRINTF("[%hd][%hhd][%hu][%hhx]", value, value, value, value);
        // Each star takes an int ahead of the value, and a negative width means left-aligned. 42
        // gives "[     42][42     ][0042][    0002a]".
        EXPECT_AS_SNPRINTF("[%*d][%-*d][%.*d][%*.*x]", 7, value, -7, value, 4, value, 9, 5, static_cast<unsigned>(value));
    }
    // The low 32 bits of 1LL << 40 are zero, so a conversion that read just an int would print 0.
    for (long long value : {0LL, -1LL, LLONG_MAX, LLONG_MIN, 1LL << 40}) {
        SCOPED_TRACE(value);
        EXPECT_AS_SNPRINTF("%lld|%llx|%llo|%ld|%lu|%jd|%zu|%td", value, static_cast<unsigned long long>(value),
                           static_cast<unsigned long long>(value), static_cast<long>(value),
                           static_cast<unsigned long>(value), static_cast<intmax_t>(value), static_cast<size_t>(value),
                           static_cast<ptrdiff_t>(value));
        EXPECT_AS_SNPRINTF("%ju|%zd|%tu|%hhu|%lX", static_cast<uintmax_t>(value), static_cast<ptrdiff_t>(value),
                           static_cast<size_t>(value), static_cast<unsigned>(value), static_cast<unsigned long>(value));
    }
}

TEST(SmallPrintfTest, CharactersStringsAndPercent) {
    EXPECT_AS_SNPRINTF("%c%c|%5c|%-3c|", 'a', 'Z', 'q', 'x');
    // "%.0s" writes nothing but must still consume "gone".
    EXPECT_AS_SNPRINTF("[%s][%.3s][%10s][%-10s][%.*s][%*s][%.0s]", "text", "abcdef", "right", "left", 2, "xyz", 6, "ab",
                       "gone");
    EXPECT_AS_SNPRINTF("100%% of %s", "it");
    EXPECT_AS_SNPRINTF("\\u%04x\\u%04x <U+%.4X>", 0xd83du, 0xde00u, 0x1fu);
    EXPECT_AS_SNPRINTF("unknown error %d", 1234);
    EXPECT_AS_SNPRINTF("{\"frames\":%ld,\"held\":%s,\"width\":%d}", 12345L, "true", 786);
}

TEST(SmallPrintfTest, ACutTextEndsInsideTheBufferAndCountsItAll) {
    char text[8] = "xxxxxxx";
    // The whole text "abc-1234" is 8 characters. Size 5 leaves room for four and the terminator,
    // and the return still counts all 8.
    EXPECT_EQ(Small(text, 5, "%s-%d", "abc", 1234), 8);
    EXPECT_STREQ(text, "abc-");
    EXPECT_EQ(Small(text, 1, "%d", 99), 2);
    EXPECT_STREQ(text, "");
    // With size 0 nothing may be written, so the buffer can be null; "-5ab" still counts 4.
    EXPECT_EQ(Small(nullptr, 0, "%d%s", -5, "ab"), 4);
}

TEST(SmallPrintfTest, FloatingPointInEveryLayout) {
    // 0.5, 2.5 and 0.125 are exact in binary and so make true rounding ties: "%.0f" of 2.5 is "2"
    // where ties go to even.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.5,
                             0.5,
                             2.5,
                             0.125,
                             1234.5678,
                             -0.000123456,
                             1e-7,
                             123456789.0,
                             1e21,
                             3.4028234663852886e38,
                             5e-324,
                             0.1,
                             2.0 / 3.0,
                             HUGE_VAL,
                             -HUGE_VAL,
                             NAN};
    for (double value : values) {
        SCOPED_TRACE(value);
        EXPECT_AS_SNPRINTF("%f|%e|%g|%F|%E|%G", value, value, value, value, value, value);
        EXPECT_AS_SNPRINTF("[%.0f][%.3f][%.9g][%.0e][%.2e][%.1g][%.0g][%.17g]", value, value, value, value, value, value,
                           value, value);
        // Zero padding goes between sign and digits, so -1.5 in "%012.3f" is "-0000001.500".
        // Infinities and NaN are padded with spaces instead.
        EXPECT_AS_SNPRINTF("[%12.3f][%-12.3f][%012.3f][%+.2f][% .2f][%+012.4e][%-+10g][%010g]", value, value, value, value,
                           value, value, value, value);
        EXPECT_AS_SNPRINTF("[%*.*f][%.*g]", 10, 2, value, 4, value);
    }
    EXPECT_AS_SNPRINTF("%s %.9g %d", "value", 0.1f, 7);
}

TEST(SmallPrintfTest, AConversionWithoutSupportWritesAQuestionMarkAndKeepsTheArgumentsInStep) {
    char text[64];
    // The expected text is a literal because snprintf would write a hexadecimal float and an
    // address here. 1.5 and the pointer must still be taken from the list, or "%d" and "%s" could
    // read the wrong arguments.
    Small(text, sizeof text, "%a %d %p %s", 1.5, 7, static_cast<void*>(text), "end");
    EXPECT_STREQ(text, "? 7 ? end");
}

}  // namespace
