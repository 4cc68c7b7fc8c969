#include "platform/runtime/culture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/runtime/decimal_text.h"

namespace platform {
namespace {

// Languages whose decimal separator is a comma.
bool UsesDecimalComma(const std::string& lang) {
    // Bare lower-case language codes, compared exactly: "de" matches, "de-DE" does not, so the
    // region must be cut off first.
    static const char* comma[] = {"de", "fr", "es", "it", "pt", "nl", "ru", "pl", "tr", "sv", "da", "nb", "nn",
                                  "no", "fi", "cs", "sk", "hu", "ro", "bg", "uk", "el", "id", "hr", "sl", "sr",
                                  "lt", "lv", "et", "ca", "eu", "gl", "be", "kk", "az", "vi", "is"};
    for (auto* c : comma)
        if (lang == c) return true;
    return false;
}

Culture FromEnvironment() {
    // The first variable that is set and not empty decides alone: LC_ALL=C gives the invariant
    // culture even where LANG is de_DE.
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return Culture::FromLocaleName(v);
    }
    return Culture::Invariant();
}

std::optional<Culture>& CurrentSlot() {
    static std::optional<Culture> current;
    return current;
}

// The general text of a number: its shortest digits that read back as the same value, written
// plainly, unless the first digit's place lies beyond max(those digits, kPlain) before the point
// (kPlain: 7 for a float, 15 for a double) or more than three places after it, where it is
// d.dddE+XX (two exponent digits at least): 100000 -> "100000", 1e7f -> "1E+07",
// 16777216f -> "16777216", 0.0001 -> "0.0001", 0.00001 -> "1E-05".
template <typename T>
std::string FormatNumber(T value, char separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    constexpr int kPlain = sizeof(T) == 4 ? 7 : 15;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);  // shortest, fixed or d.ddde+XX
    std::string_view shortest(buf, static_cast<size_t>(r.ptr - buf));
    const bool negative = shortest.front() == '-';
    if (negative) shortest.remove_prefix(1);
    // The significant digits, and how many of them lie before the point (`place`: the value is
    // 0.digits x 10^place).
    const size_t e = shortest.find('e');
    const std::string_view mantissa = shortest.substr(0, e);
    const size_t point = mantissa.find('.');
    int place = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
    if (e != std::string_view::npos) {  // the text is not NUL-terminated: read the exponent in it
        int exponent = 0;
        const size_t digits = e + 1 + (shortest[e + 1] == '+');
        std::from_chars(shortest.data() + digits, shortest.data() + shortest.size(), exponent);
        place += exponent;
    }
    std::string digits;
    for (char c : mantissa) {
        if (c == '.') continue;
        if (digits.empty() && c == '0') {
            --place;
            continue;
        }
        digits += c;
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {  // zero
        digits = "0";
        place = 1;
    }
    const int exponent = place - 1;
    const int count = static_cast<int>(digits.size());
    std::string text = negative ? "-" : "";
    if (place > std::max(count, kPlain) || place < -3) {
        text += digits[0];
        if (count > 1) text += separator + digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (place <= 0) {
        text += std::string("0") + separator + std::string(static_cast<size_t>(-place), '0') + digits;
    } else if (place >= count) {
        text += digits + std::string(static_cast<size_t>(place - count), '0');
    } else {
        text += digits.substr(0, static_cast<size_t>(place)) + separator + digits.substr(static_cast<size_t>(place));
    }
    return text;
}

// Fixed-point text: the value's first `significant` digits (correctly rounded), then rounded half
// away from zero to `decimals` digits after the separator.
std::string FormatFixedNumber(double value, int decimals, int significant, char separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::max(decimals, 0);
    // d.ddddde±x: `significant` digits and the exponent of the first one.
    const std::string scientific = ScientificText(std::fabs(value), significant - 1);
    // Collects the digits without the separator: 12.345 at 7 significant digits gives "1234500"
    // with exponent 1.
    std::string digits;
    const char* p = scientific.c_str();
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    if (std::fabs(value) == 0) exponent = 0;

    // Keep the digits down to 10^-decimals, rounding on the first dropped one.
    const int keep = exponent + 1 + decimals;
    // keep counts the digits that stay. For 12.345 with 2 decimals it is 1 + 1 + 2 = 4: "1234"
    // stays, the next digit 5 rounds it up, and the result is 12.35. Below 0, even the first digit
    // lies too far down to round up, as for 0.004 with 1 decimal.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                // The carry ran past the first digit, or no digit was kept: 9.99 with 1 decimal
                // turns "99" into "100" and exponent 0 into 1, giving 10.0; 0.06 gives 0.1.
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Place the kept digits: integer part from 10^exponent down to 10^0, then the fraction.
    auto digitAt = [&](int power) -> char {  // the digit of 10^power
        // Places outside the kept digits read as 0, which fills both the zeros after the separator
        // in 0.05 and the tail of a number longer than its significant digits.
        const int index = exponent - power;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    };
    std::string text;
    for (int power = std::max(exponent, 0); power >= 0; --power) text += digitAt(power);
    if (decimals > 0) {
        text += separator;
        for (int power = -1; power >= -decimals; --power) text += digitAt(power);
    }
    // A value rounded to nothing loses its sign: -0.04 with 1 decimal is "0.0", not "-0.0".
    const bool zero = text.find_first_not_of(std::string("0") + separator) == std::string::npos;
    if (value < 0 && !zero) text.insert(text.begin(), '-');
    return text;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant{"", '.'};
    return invariant;
}

Culture Culture::FromLocaleName(const std::string& locale) {
    if (locale == "C" || locale == "POSIX" || locale.empty()) return Invariant();
    // "de_DE.UTF-8" loses its encoding to become "de_DE"; the language "de" picks the comma, and
    // the name becomes "de-DE".
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    std::string lang = base.substr(0, base.find('_'));
    std::string name = base;
    for (auto& c : name)
        if (c == '_') c = '-';
    return Culture{name, UsesDecimalComma(lang) ? ',' : '.'};
}

const Culture& Culture::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = FromEnvironment();
    return *slot;
}

void Culture::SetCurrent(const Culture& culture) { CurrentSlot() = culture; }

std::string Culture::Format(float value) const { return FormatNumber(value, decimalSeparator); }
std::string Culture::Format(double value) const { return FormatNumber(value, decimalSeparator); }

std::string Culture::FormatFixed(float value, int decimals) const {
    // Seven digits hide what widening a float to double brings in: 0.1f is about 0.1000000015 as a
    // double, yet prints as 0.100000000 with 9 decimals.
    return FormatFixedNumber(value, decimals, 7, decimalSeparator);
}
std::string Culture::FormatFixed(double value, int decimals) const {
    return FormatFixedNumber(value, decimals, 15, decimalSeparator);
}

}  // namespace platform
