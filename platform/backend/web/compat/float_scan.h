#pragma once
// strtod and strtof for the web build (float_scan.cpp puts them in place of the C library's): the
// C library reads numbers through 128-bit long-double arithmetic done in software, about 14 KB of
// wasm. Decimal digits here go through fast_float's grammar and the exact fast path for short
// numbers (not its fast_table.h, 10 KB of powers of five, nor its big integers), and for the rest
// through exact decimal expansions of binary values (ExactDecimal, platform/runtime/decimal_text.h)
// compared with the digits one by one. Correctly rounded, as the C library's; a float
// by way of the nearest double, with the digits deciding where that double lies halfway between
// two floats.
// Everything around the digits follows the C library as it is built for the web (Emscripten's
// musl): leading white space, a '+' or '-' sign, "inf"/"infinity" and "nan"/"nan(chars)" in any
// case (a "nan" has no sign), hexadecimal with a binary 'p' exponent, where the number ends, and
// errno: EINVAL when there is no number, ERANGE on overflow to infinity and on underflow (a
// non-zero decimal that ends up zero or subnormal, unless rounded up to a power of two; for
// hexadecimal only far out of range, or for what rounds to nothing). Held against Emscripten's
// own over two million texts (values, ends and errno all the same). Hexadecimal is rounded once,
// correctly; nothing in the game reads it (JSON has none, and from_chars stops at "0x").
// Header-only so that the native tests can hold it against the host's strtod.
#include <fast_float/fast_float.h>

#include "platform/runtime/decimal_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace platform::compat {

namespace float_scan_detail {

inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    const int lower = c | 32;
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}
// How many characters of `word` start `p`, in any case.
inline int Matching(const char* p, const char* word) {
    int i = 0;
    while (word[i] && (p[i] | 32) == word[i]) ++i;
    return i;
}

// A 'p' or 'e' exponent's digits after `p` (which points at the letter): where they end (at `p`
// itself when there are none) and their value, saturated far beyond any float's range.
inline const char* ScanExponent(const char* p, long long& exponent) {
    const char* q = p + 1;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    if (!IsDigit(*q)) return p;
    long long value = 0;
    for (; IsDigit(*q); ++q)
        if (value < 100000000) value = value * 10 + (*q - '0');
    exponent = negative ? -value : value;
    return q;
}

// Hexadecimal digits after "0x" (`p` at the first of them), rounded to nearest, ties to even.
template <typename T>
T ScanHex(const char* zero, const char* p, T sign, char** end) {
    uint64_t mantissa = 0;  // the first 16 significant digits
    bool sticky = false;    // a non-zero digit after those
    long long exponent = 0;
    int kept = 0;
    bool gotDigit = false, gotPoint = false;
    for (;; ++p) {
        if (*p == '.') {
            if (gotPoint) break;
            gotPoint = true;
            continue;
        }
        const int d = HexDigit(*p);
        if (d < 0) break;
        gotDigit = true;
        if (mantissa == 0 && d == 0) {
            if (gotPoint) exponent -= 4;
        } else if (kept < 16) {
            mantissa = mantissa << 4 | static_cast<uint64_t>(d);
            ++kept;
            if (gotPoint) exponent -= 4;
        } else {
            sticky |= d != 0;
            if (!gotPoint) exponent += 4;
        }
    }
    if (!gotDigit) {  // just the "0"
        if (end) *end = const_cast<char*>(zero + 1);
        return sign * T(0);
    }
    if ((*p | 32) == 'p') {
        long long binary = 0;
        p = ScanExponent(p, binary);
        exponent += binary;
    }
    if (end) *end = const_cast<char*>(p);
    if (mantissa == 0) return sign * T(0);

    constexpr int kDigits = std::numeric_limits<T>::digits;
    constexpr int kMinExponent = std::numeric_limits<T>::min_exponent - 1;  // of the smallest normal, 2^e
    constexpr int kSmallest = kMinExponent - kDigits + 1;                   // of the smallest subnormal
    const int lead = 63 - __builtin_clzll(mantissa) - 4 * (kept - 1);       // top bit of the first digit
    const int shift = __builtin_clzll(mantissa);
    mantissa <<= shift;
    exponent -= shift;
    const long long top = exponent + 63;  // the value is in [2^top, 2^(top+1))
    // The C library's ERANGE for hexadecimal: only far out of range, as the exponent of the first
    // eight digits (whatever the value rounds to).
    const long long firstEight = top - 28 - lead;
    if (firstEight > -kSmallest || firstEight < kSmallest - 226) errno = ERANGE;
    // And when its rounding leaves nothing: a power of two at most half the smallest subnormal.
    if (top < kSmallest && mantissa == uint64_t{1} << 63 && !sticky) errno = ERANGE;
    long long keep = kDigits;
    if (top < kMinExponent) keep -= kMinExponent - top;
    if (top > 4 * static_cast<long long>(std::numeric_limits<T>::max_exponent) || keep < 0)
        return top > 0 ? sign * std::numeric_limits<T>::infinity() : sign * T(0);
    const int dropped = 64 - static_cast<int>(keep);
    uint64_t whole = dropped == 64 ? 0 : mantissa >> dropped;
    const uint64_t rest = dropped == 64 ? mantissa : mantissa & ((uint64_t{1} << dropped) - 1);
    const uint64_t half = uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (sticky || (whole & 1)))) ++whole;
    const int saved = errno;  // some C libraries' ldexp report an overflow there
    const double magnitude = std::ldexp(static_cast<double>(whole), static_cast<int>(top - keep + 1));
    errno = saved;
    if (magnitude > static_cast<double>(std::numeric_limits<T>::max())) return sign * std::numeric_limits<T>::infinity();
    return sign * static_cast<T>(magnitude);
}

template <typename T>
T Neighbour(T value, int step) {  // the next float above (+1) or below (-1) a non-negative one
    typename fast_float::binary_format<T>::equiv_uint bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits += step;
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}
template <typename T>
bool IsOdd(T value) {
    typename fast_float::binary_format<T>::equiv_uint bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits & 1;
}

// The power of ten of the number's first digit. fast_float's own scientific_exponent narrows
// the exponent to 32 bits, which turns "1e2200000000" into a tiny number; this one keeps 64.
inline int64_t FirstDigitExponent(const fast_float::parsed_number_string& number) {
    uint64_t mantissa = number.mantissa;
    int64_t exponent = number.exponent;
    for (; mantissa >= 10000; mantissa /= 10000) exponent += 4;
    for (; mantissa >= 100; mantissa /= 100) exponent += 2;
    for (; mantissa >= 10; mantissa /= 10) exponent += 1;
    return exponent;
}

// The sign of the number less mantissa × 2^power2 (positive): its digits against every digit of
// that, one by one.
inline int CompareDigits(fast_float::parsed_number_string& number, uint64_t mantissa, int32_t power2) {
    int exponent = 0;
    const std::string exact = ExactDecimal(mantissa, power2, exponent);
    const int64_t first = FirstDigitExponent(number);
    if (first != exponent) return first > exponent ? 1 : -1;
    size_t i = 0;
    for (const fast_float::byte_span& part : {number.integer, number.fraction}) {
        for (size_t k = 0; k < part.len(); ++k) {
            const char digit = part[k];
            if (i == 0 && digit == '0') continue;  // the zeros before the first digit
            const char other = i < exact.size() ? exact[i] : '0';
            ++i;
            if (digit != other) return digit > other ? 1 : -1;
        }
    }
    return i < exact.size() ? -1 : 0;  // the last of `exact` is not zero
}
template <typename T>
int CompareWith(fast_float::parsed_number_string& number, fast_float::adjusted_mantissa binary) {
    return CompareDigits(number, binary.mantissa, binary.power2);
}
// Against the point halfway from `below` to the float after it.
template <typename T>
int CompareWithHalfwayAbove(fast_float::parsed_number_string& number, T below) {
    return CompareWith<T>(number, fast_float::to_extended_halfway(below));
}

// The float nearest to the number (ties to even), for the numbers of more digits or a wider
// exponent than the fast path takes: a float estimate moved over to its neighbour while the
// number lies past the halfway point to it, every digit of the number held against every digit
// of that point. `roundedUpToPowerOfTwo`: the float is a subnormal power of two above the number
// (the C library does not call that an underflow).
template <typename T>
T NearestFloat(fast_float::parsed_number_string& number, bool& roundedUpToPowerOfTwo) {
    using Format = fast_float::binary_format<T>;
    if (number.mantissa == 0) return 0;
    const int64_t first = FirstDigitExponent(number);
    if (first > 310) return std::numeric_limits<T>::infinity();
    if (first < -330) return 0;
    // The estimate: the first 19 digits (as parsed) scaled by exact powers of ten, dividing last
    // so that only the final rounding can fall below the normal range; off by a few units.
    double estimate = static_cast<double>(number.mantissa);
    int64_t power = number.exponent;
    if (power >= 0) {
        for (; power > 22; power -= 22) estimate *= 1e22;
        estimate *= fast_float::binary_format<double>::exact_power_of_ten(power);
    } else {
        estimate /= fast_float::binary_format<double>::exact_power_of_ten(-power % 22);
        for (power += -power % 22; power < 0; power += 22) estimate /= 1e22;
    }
    const T largest = std::numeric_limits<T>::max();
    T value = estimate >= static_cast<double>(largest) ? largest : static_cast<T>(estimate);
    for (;;) {
        const int above = CompareWithHalfwayAbove(number, value);
        if (above > 0 || (above == 0 && IsOdd(value))) {
            value = Neighbour(value, 1);  // the largest float's neighbour is infinity
            if (std::isinf(value)) return value;
            continue;
        }
        if (value == 0) return value;
        const T lower = Neighbour(value, -1);
        const int below = CompareWithHalfwayAbove(number, lower);
        if (below < 0 || (below == 0 && IsOdd(value))) {
            value = lower;
            continue;
        }
        typename Format::equiv_uint bits;
        std::memcpy(&bits, &value, sizeof bits);
        roundedUpToPowerOfTwo = std::fabs(value) < std::numeric_limits<T>::min() && __builtin_popcountll(bits) == 1 &&
                                CompareWith<T>(number, fast_float::to_extended(value)) < 0;
        return value;
    }
}

// Decimal digits at `p` (no sign), correctly rounded; where they end, or nullptr for none. The
// digits as parsed go to `number`, for exact comparisons.
template <typename T>
const char* ReadDecimal(const char* p, T& value, bool& roundedUpToPowerOfTwo, fast_float::parsed_number_string& number) {
    using Format = fast_float::binary_format<T>;
    const char* last = p + std::strlen(p);
    const fast_float::parse_options options;
    number = fast_float::parse_number_string(p, last, options);
    if (!number.valid) return nullptr;
    // Both operands exact, so one correctly rounded operation (wasm rounds to nearest, always).
    if (!number.too_many_digits && number.exponent >= Format::min_exponent_fast_path() &&
        number.exponent <= Format::max_exponent_fast_path() && number.mantissa <= Format::max_mantissa_fast_path()) {
        value = static_cast<T>(number.mantissa);
        value = number.exponent < 0 ? value / Format::exact_power_of_ten(-number.exponent)
                                    : value * Format::exact_power_of_ten(number.exponent);
        return number.lastmatch;
    }
    value = NearestFloat<T>(number, roundedUpToPowerOfTwo);
    return number.lastmatch;
}

// The sign of the number less `value` (finite, positive).
inline int CompareExactly(fast_float::parsed_number_string& number, double value) {
    return CompareWith<double>(number, fast_float::to_extended(value));
}

// The float nearest the number, from the double nearest it (not negative): the same float,
// unless the double lies exactly halfway between two floats, where the number's own digits
// decide. `roundedUpToPowerOfTwo` as for NearestFloat.
inline float NearestSingle(double nearest, fast_float::parsed_number_string& number, bool& roundedUpToPowerOfTwo) {
    const double largest = std::numeric_limits<float>::max();
    const double overflow = largest + std::ldexp(1.0, std::numeric_limits<float>::max_exponent - 25);  // halfway to 2^128
    float single;
    if (nearest > overflow || (nearest == overflow && CompareExactly(number, overflow) >= 0)) {
        single = std::numeric_limits<float>::infinity();  // a tie goes to the even side: infinity
    } else if (nearest >= overflow) {
        single = std::numeric_limits<float>::max();
    } else {
        single = static_cast<float>(nearest);
        if (static_cast<double>(single) != nearest) {
            const float other = Neighbour(single, nearest > single ? 1 : -1);
            if ((static_cast<double>(single) + other) / 2 == nearest) {
                const int side = CompareExactly(number, nearest);
                if (side > 0) single = std::max(single, other);
                if (side < 0) single = std::min(single, other);
            }
        }
    }
    uint32_t bits;
    std::memcpy(&bits, &single, sizeof bits);
    roundedUpToPowerOfTwo = single < std::numeric_limits<float>::min() && __builtin_popcount(bits) == 1 &&
                            (nearest != single ? nearest < single : CompareExactly(number, single) < 0);
    return single;
}

}  // namespace float_scan_detail

template <typename T>
[[gnu::noinline]] T ScanFloat(const char* text, char** end) {
    using namespace float_scan_detail;
    const char* p = text;
    while (IsSpace(*p)) ++p;
    T sign = 1;
    if (*p == '+' || *p == '-') sign = *p++ == '-' ? T(-1) : T(1);

    const int inf = Matching(p, "infinity");
    if (inf >= 3) {
        if (end) *end = const_cast<char*>(p + (inf == 8 ? 8 : 3));
        return sign * std::numeric_limits<T>::infinity();
    }
    const int nan = inf == 0 ? Matching(p, "nan") : 0;
    if (nan == 3) {
        const char* q = p + 3;
        if (*q == '(') {
            const char* r = q + 1;
            while (IsDigit(*r) || ((*r | 32) >= 'a' && (*r | 32) <= 'z') || *r == '_') ++r;
            if (*r == ')') q = r + 1;
        }
        if (end) *end = const_cast<char*>(q);
        return std::numeric_limits<T>::quiet_NaN();
    }
    if (inf == 0 && nan == 0 && p[0] == '0' && (p[1] | 32) == 'x') return ScanHex<T>(p, p + 2, sign, end);

    // A float is read as the double nearest the number, and then that double as a float, which
    // needs no code of its own for the digits.
    double nearest = 0;
    bool roundedUpToPowerOfTwo = false;
    fast_float::parsed_number_string number;
    const char* stop = inf == 0 && nan == 0 && *p != '-' ? ReadDecimal(p, nearest, roundedUpToPowerOfTwo, number) : nullptr;
    T magnitude = 0;
    if constexpr (sizeof(T) == 4) {
        if (stop && nearest != 0) magnitude = NearestSingle(nearest, number, roundedUpToPowerOfTwo);
    } else {
        magnitude = nearest;
    }
    if (!stop) {
        if (end) *end = const_cast<char*>(text);
        errno = EINVAL;
        return 0;
    }
    if (end) *end = const_cast<char*>(stop);
    if (std::isinf(magnitude)) {
        errno = ERANGE;
    } else if (std::fabs(magnitude) < std::numeric_limits<T>::min() && !roundedUpToPowerOfTwo) {
        for (const char* q = p; q != stop && (*q | 32) != 'e'; ++q)
            if (*q >= '1' && *q <= '9') {
                errno = ERANGE;
                break;
            }
    }
    return sign * magnitude;
}

}  // namespace platform::compat
