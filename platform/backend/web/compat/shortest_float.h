#pragma once
// The shortest decimal text of a float or double that reads back as the same value, as
// std::to_chars(first, last, value) gives it: fixed or scientific notation, whichever is shorter
// (fixed on a tie, a whole number with all its digits). Through printf's digits (decimal_text.h:
// the web build's snprintf has no floating point) and strtod, for the web build's libc++, which
// lacks the floating-point to_chars (charconv_float.h); plain code, so that the native tests hold
// it against their library's to_chars.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/runtime/decimal_text.h"

namespace platform::compat {

template <typename T>
T ReadBack(const char* text) {
    return sizeof(T) == 4 ? static_cast<T>(std::strtof(text, nullptr)) : static_cast<T>(std::strtod(text, nullptr));
}

template <typename T>
bool IsNormalPowerOfTwo(T value) {
    int exponent = 0;
    return std::frexp(value, &exponent) == T(0.5) && value > std::numeric_limits<T>::min();
}

// "d.ddde±x" one unit up in its last digit ("9.99e+00" becomes "1.00e+01").
inline bool RoundUpLastDigit(char* text, size_t size) {
    char* e = std::strchr(text, 'e');
    if (!e) return false;
    char* p = e - 1;
    for (; p >= text; --p) {
        if (*p == '.') continue;
        if (*p != '9') break;
        *p = '0';
    }
    if (p >= text) {
        ++*p;
        return true;
    }
    text[0] = '1';  // all nines: one more in the exponent
    const int exponent = std::atoi(e + 1) + 1;
    std::snprintf(e, size - static_cast<size_t>(e - text), "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return true;
}

template <typename T>
std::to_chars_result ShortestToChars(char* first, char* last, T value) {
    char text[64];
    int n = 0;
    if (std::isnan(value)) {
        n = std::snprintf(text, sizeof text, "%snan", std::signbit(value) ? "-" : "");
    } else if (std::isinf(value)) {
        n = std::snprintf(text, sizeof text, "%sinf", value < 0 ? "-" : "");
    } else {
        const bool negative = std::signbit(value);
        const T magnitude = std::fabs(value);
        // The shortest digits that read back as the same value, and the exponent of the first.
        char sci[40];
        const int maxDigits = sizeof(T) == 4 ? 9 : 17;
        for (int digits = 1; digits <= maxDigits; ++digits) {
            const std::string candidate = ScientificText(static_cast<double>(magnitude), digits - 1);
            std::memcpy(sci, candidate.c_str(), candidate.size() + 1);
            const T back = ReadBack<T>(sci);
            if (back == magnitude) break;
            // Just above a power of two the floats lie twice as far apart as below it: the digits
            // one unit above the nearest ones (which lie below) may still read back as the value,
            // and are then the shortest.
            if (back < magnitude && IsNormalPowerOfTwo(magnitude) && RoundUpLastDigit(sci, sizeof sci) &&
                ReadBack<T>(sci) == magnitude)
                break;
        }
        char digits[24];
        int count = 0;
        const char* p = sci;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits[count++] = *p;
        int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        while (count > 1 && digits[count - 1] == '0') --count;  // "%.*e" may pad with zeros
        if (magnitude == 0) exponent = 0;

        char scientific[48];
        int s = 0;
        scientific[s++] = digits[0];
        if (count > 1) {
            scientific[s++] = '.';
            for (int i = 1; i < count; ++i) scientific[s++] = digits[i];
        }
        s += std::snprintf(scientific + s, sizeof scientific - s, "e%c%02d", exponent < 0 ? '-' : '+',
                           exponent < 0 ? -exponent : exponent);

        char fixed[400];
        int f = 0;
        if (exponent >= count - 1) {
            // A whole number: every digit of it, exactly (as long as the shortest form, and closer).
            const std::string whole = FixedText(static_cast<double>(magnitude), 0);
            f = static_cast<int>(whole.size());
            std::memcpy(fixed, whole.data(), whole.size());
        } else if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i) fixed[f++] = digits[i];
            fixed[f++] = '.';
            for (int i = exponent + 1; i < count; ++i) fixed[f++] = digits[i];
        } else {
            fixed[f++] = '0';
            fixed[f++] = '.';
            for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
            for (int i = 0; i < count; ++i) fixed[f++] = digits[i];
        }
        const char* chosen = f <= s ? fixed : scientific;
        const int length = f <= s ? f : s;
        if (negative) text[n++] = '-';
        std::memcpy(text + n, chosen, static_cast<size_t>(length));
        n += length;
    }
    if (last - first < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(n));
    return {first + n, std::errc{}};
}

}  // namespace platform::compat
