#pragma once
// The web build's libc++ (Emscripten 3.1.x) has std::to_chars and std::from_chars for integers
// only. This supplies the float and double overloads that the engine's number formatting and
// record files use, with the standard's results: to_chars writes the fewest significant digits
// that read back as the same value, in fixed or scientific notation, whichever is shorter (fixed
// on a tie, a whole number with all its digits); from_chars reads what strtod reads, less leading
// space, a leading '+' and hexadecimal. Force-included into every file of the web build
// (web/web.cmake); other builds use their library's own.
#include <charconv>

#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform::compat {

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
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(magnitude));
            T back = sizeof(T) == 4 ? static_cast<T>(std::strtof(sci, nullptr)) : static_cast<T>(std::strtod(sci, nullptr));
            if (back == magnitude) break;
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
            f = std::snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(magnitude));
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

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    char text[512];
    size_t length = static_cast<size_t>(last - first);
    if (length >= sizeof text) length = sizeof text - 1;
    std::memcpy(text, first, length);
    text[length] = '\0';
    const char* start = text + (text[0] == '-');
    const bool startsRight = (*start >= '0' && *start <= '9') || *start == '.' || *start == 'i' || *start == 'I' ||
                             *start == 'n' || *start == 'N';
    if (!startsRight) return {first, std::errc::invalid_argument};
    if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {  // no hexadecimal: just the 0
        value = text[0] == '-' ? -T(0) : T(0);
        return {first + (start - text) + 1, std::errc{}};
    }
    char* end = nullptr;
    errno = 0;
    T parsed = sizeof(T) == 4 ? static_cast<T>(std::strtof(text, &end)) : static_cast<T>(std::strtod(text, &end));
    if (end == text) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text);
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

}  // namespace platform::compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return platform::compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return platform::compat::ShortestToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return platform::compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return platform::compat::FromChars(first, last, value);
}
}  // namespace std
#endif
