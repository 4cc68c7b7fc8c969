#pragma once
// vsnprintf written as the C library writes it: the flags "-0+ #", a width and a precision
// (either of them "*"), the sizes hh, h, l, ll, j, z and t, and the conversions d, i, u, o, x, X,
// c, s, %, and e, E, f, F, g, G (their digits by platform/runtime/decimal_text.h; "#" with g
// keeps no trailing zeros). The web build formats with this in place of the C library's printf,
// whose long doubles, hexadecimal floats and wide characters are 4 KB of the program
// (platform/backend/web/integer_snprintf.cpp). A conversion outside that list (%a, %p, %ls, %Lf...)
// writes "?". Plain code, so that the native tests hold it against their C library's snprintf.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/runtime/decimal_text.h"

namespace platform::compat {

inline int SmallVsnprintf(char* out, size_t size, const char* format, va_list arguments) {
    size_t length = 0;
    auto put = [&](char c, size_t count = 1) {
        for (; count > 0; --count, ++length)
            if (length + 1 < size) out[length] = c;
    };
    auto write = [&](const char* text, size_t count) {
        for (size_t i = 0; i < count; ++i) put(text[i]);
    };
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            put(*p);
            continue;
        }
        bool left = false, zero = false, plus = false, space = false, alternate = false;
        for (++p;; ++p) {
            if (*p == '-') left = true;
            else if (*p == '0') zero = true;
            else if (*p == '+') plus = true;
            else if (*p == ' ') space = true;
            else if (*p == '#') alternate = true;
            else break;
        }
        int width = 0;
        if (*p == '*') {
            width = va_arg(arguments, int);
            if (width < 0) left = true, width = -width;
            ++p;
        } else {
            for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
        }
        int precision = -1;
        if (*p == '.') {
            precision = 0;
            if (*++p == '*') {
                precision = va_arg(arguments, int);
                ++p;
            } else {
                for (; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
            }
        }
        int longs = 0, shorts = 0;          // l and ll, h and hh
        bool widest = false, wide = false;  // j; z or t
        for (;; ++p) {
            if (*p == 'l') ++longs;
            else if (*p == 'h') ++shorts;
            else if (*p == 'j') widest = true;
            else if (*p == 'z' || *p == 't') wide = true;
            else break;
        }
        const char conversion = *p;
        if (conversion == '\0') break;

        const char* prefix = "";
        char digits[24];  // a 64-bit number in octal at most
        const char* body = digits;
        size_t bodyLength = 0;
        bool number = false;
        std::string fraction;  // the text of a floating-point conversion
        switch (conversion) {
            case 'd':
            case 'i':
            case 'u':
            case 'o':
            case 'x':
            case 'X': {
                const bool isSigned = conversion == 'd' || conversion == 'i';
                uint64_t magnitude = 0;
                if (isSigned) {
                    int64_t value = widest       ? static_cast<int64_t>(va_arg(arguments, intmax_t))
                                    : wide       ? static_cast<int64_t>(va_arg(arguments, ptrdiff_t))
                                    : longs >= 2 ? va_arg(arguments, long long)
                                    : longs == 1 ? va_arg(arguments, long)
                                                 : va_arg(arguments, int);
                    const bool plain = !widest && !wide && longs == 0;
                    if (plain && shorts == 1) value = static_cast<short>(value);
                    if (plain && shorts >= 2) value = static_cast<signed char>(value);
                    magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
                    prefix = value < 0 ? "-" : plus ? "+" : space ? " " : "";
                } else {
                    magnitude = widest       ? static_cast<uint64_t>(va_arg(arguments, uintmax_t))
                                : wide       ? static_cast<uint64_t>(va_arg(arguments, size_t))
                                : longs >= 2 ? va_arg(arguments, unsigned long long)
                                : longs == 1 ? va_arg(arguments, unsigned long)
                                             : va_arg(arguments, unsigned);
                    const bool plain = !widest && !wide && longs == 0;
                    if (plain && shorts == 1) magnitude = static_cast<unsigned short>(magnitude);
                    if (plain && shorts >= 2) magnitude = static_cast<unsigned char>(magnitude);
                }
                const unsigned base = conversion == 'o' ? 8 : conversion == 'x' || conversion == 'X' ? 16 : 10;
                const char* symbols = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
                char* end = digits + sizeof digits;
                char* d = end;
                for (uint64_t rest = magnitude; rest != 0; rest /= base) *--d = symbols[rest % base];
                if (precision < 0 && d == end) *--d = '0';  // zero shows as "0" unless ".0" asks for none
                if (alternate && base == 8 && (d == end || *d != '0') && precision <= end - d) *--d = '0';
                if (alternate && base == 16 && magnitude != 0) prefix = conversion == 'X' ? "0X" : "0x";
                body = d;
                bodyLength = static_cast<size_t>(end - d);
                number = true;
                break;
            }
            case 'c':
                digits[0] = static_cast<char>(va_arg(arguments, int));
                bodyLength = 1;
                break;
            case 's': {
                body = va_arg(arguments, const char*);
                if (!body) body = "(null)";
                bodyLength = 0;
                while ((precision < 0 || bodyLength < static_cast<size_t>(precision)) && body[bodyLength]) ++bodyLength;
                break;
            }
            case 'e':
            case 'E':
            case 'f':
            case 'F':
            case 'g':
            case 'G': {
                const double value = va_arg(arguments, double);
                const int decimals = precision < 0 ? 6 : precision;
                const char kind = static_cast<char>(conversion | 0x20);
                fraction = kind == 'e'   ? platform::ScientificText(value, decimals)
                           : kind == 'f' ? platform::FixedText(value, decimals)
                                         : platform::GeneralText(value, decimals == 0 ? 1 : decimals);
                if (conversion != kind)
                    for (char& c : fraction) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
                const bool negative = !fraction.empty() && fraction[0] == '-';
                prefix = negative ? "-" : plus ? "+" : space ? " " : "";
                body = fraction.c_str() + (negative ? 1 : 0);
                bodyLength = fraction.size() - (negative ? 1 : 0);
                // Zeros pad a finite number only; its precision is spent already.
                number = body[0] >= '0' && body[0] <= '9';
                precision = -1;
                break;
            }
            case '%': put('%'); continue;
            default:
                // Consume what the conversion would have read, so that the ones after it still
                // find theirs.
                if (std::strchr("aA", conversion)) static_cast<void>(va_arg(arguments, double));
                else static_cast<void>(va_arg(arguments, void*));
                digits[0] = '?';
                bodyLength = 1;
                break;
        }
        const size_t prefixLength = std::strlen(prefix);
        const size_t zeros =
            number && precision > static_cast<int>(bodyLength) ? static_cast<size_t>(precision) - bodyLength : 0;
        const size_t filled = prefixLength + zeros + bodyLength;
        const size_t pad = static_cast<size_t>(width) > filled ? static_cast<size_t>(width) - filled : 0;
        const bool padWithZeros = number && zero && !left && precision < 0;
        if (!left && !padWithZeros) put(' ', pad);
        write(prefix, prefixLength);
        if (padWithZeros) put('0', pad);
        put('0', zeros);
        write(body, bodyLength);
        if (left) put(' ', pad);
    }
    if (size > 0) out[length < size ? length : size - 1] = '\0';
    return static_cast<int>(length);
}

}  // namespace platform::compat
