#include "platform/runtime/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr uint32_t kLimb = 1000000000;  // nine decimal digits

// A non-negative value as digits d0 d1 d2 ... meaning d0.d1d2... × 10^exponent; no digits is zero.
// The longest a double has, 2^-1074, has 767 significant digits; the point halfway above it 768.
struct Decimal {
    char digits[800];
    int count = 0;
    int exponent = 0;
};

// Every digit of mantissa × 2^binaryExponent (an integer times 2^e for e >= 0, and mantissa × 5^-e
// shifted -e places to the right for e < 0), worked out in base 10^9.
void ExactDigits(uint64_t mantissa, int binaryExponent, Decimal& d) {
    if (mantissa == 0) return;
    uint32_t limbs[90];  // least significant first
    int used = 0;
    for (; mantissa != 0; mantissa /= kLimb) limbs[used++] = static_cast<uint32_t>(mantissa % kLimb);
    const int fractionDigits = binaryExponent < 0 ? -binaryExponent : 0;
    for (int left = binaryExponent > 0 ? binaryExponent : -binaryExponent; left > 0;) {
        // By 2^31 or 5^13 at a time: either still fits 32 bits.
        const int step = std::min(left, binaryExponent > 0 ? 31 : 13);
        uint32_t factor = 1;
        for (int i = 0; i < step; ++i) factor *= binaryExponent > 0 ? 2 : 5;
        left -= step;
        uint64_t carry = 0;
        for (int i = 0; i < used || carry != 0; ++i) {
            const uint64_t product = (i < used ? uint64_t{limbs[i]} * factor : 0) + carry;
            limbs[i] = static_cast<uint32_t>(product % kLimb);
            carry = product / kLimb;
            used = std::max(used, i + 1);
        }
    }

    int length = 0;  // nine digits a limb, then without the leading and the trailing zeros
    for (int i = used; i-- > 0; length += 9)
        for (int k = 8, limb = static_cast<int>(limbs[i]); k >= 0; --k, limb /= 10)
            d.digits[length + k] = static_cast<char>('0' + limb % 10);
    int first = 0;
    while (d.digits[first] == '0') ++first;
    d.exponent = length - first - 1 - fractionDigits;
    while (d.digits[length - 1] == '0') --length;
    d.count = length - first;
    std::memmove(d.digits, d.digits + first, static_cast<size_t>(d.count));
}

void ExactDigits(double magnitude, Decimal& d) {  // finite, not negative
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int biased = static_cast<int>(bits >> 52) & 0x7ff;
    if (biased != 0) mantissa |= uint64_t{1} << 52;
    else biased = 1;  // subnormal
    ExactDigits(mantissa, biased - 1075, d);
}

// Keeps `count` significant digits (none when count <= 0), rounding to nearest, ties to even.
void RoundTo(Decimal& d, int count) {
    if (count >= d.count) return;
    bool up = false;
    if (count >= 0) {
        const char next = d.digits[count];
        const bool beyond = d.count > count + 1;  // trailing zeros are gone
        const bool odd = count > 0 && (d.digits[count - 1] - '0') % 2 == 1;
        up = next > '5' || (next == '5' && (beyond || odd));
    }
    d.count = std::max(count, 0);
    if (!up) return;
    int i = d.count - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        std::memmove(d.digits + 1, d.digits, static_cast<size_t>(d.count));
        d.digits[0] = '1';
        d.count += 1;
        d.exponent += 1;
    }
}

char DigitOf(const Decimal& d, int power) {  // the digit of 10^power
    const int index = d.exponent - power;
    return index >= 0 && index < d.count ? d.digits[index] : '0';
}

void AppendFixed(std::string& text, const Decimal& d, int decimals) {
    for (int power = std::max(d.exponent, 0); power >= 0; --power) text += DigitOf(d, power);
    if (decimals > 0) text += '.';
    for (int power = -1; power >= -decimals; --power) text += DigitOf(d, power);
}

void AppendScientific(std::string& text, const Decimal& d, int decimals) {
    const int exponent = d.count == 0 ? 0 : d.exponent;
    text += DigitOf(d, d.exponent);
    if (decimals > 0) text += '.';
    for (int i = 1; i <= decimals; ++i) text += DigitOf(d, d.exponent - i);
    text += exponent < 0 ? "e-" : "e+";
    const int shown = exponent < 0 ? -exponent : exponent;
    if (shown >= 100) text += static_cast<char>('0' + shown / 100);
    text += static_cast<char>('0' + shown / 10 % 10);
    text += static_cast<char>('0' + shown % 10);
}

// The sign, and "inf" or "nan" for a value without digits; false when the digits follow.
bool StartText(std::string& text, double value) {
    if (std::signbit(value)) text += '-';
    if (std::isnan(value)) text += "nan";
    else if (std::isinf(value)) text += "inf";
    else return false;
    return true;
}

}  // namespace

std::string ExactDecimal(uint64_t mantissa, int power2, int& exponent) {
    Decimal d;
    ExactDigits(mantissa, power2, d);
    exponent = d.exponent;
    return std::string(d.digits, static_cast<size_t>(d.count));
}

std::string ScientificText(double value, int decimals) {
    std::string text;
    if (StartText(text, value)) return text;
    decimals = std::max(decimals, 0);
    Decimal d;
    ExactDigits(std::fabs(value), d);
    RoundTo(d, decimals + 1);
    AppendScientific(text, d, decimals);
    return text;
}

std::string FixedText(double value, int decimals) {
    std::string text;
    if (StartText(text, value)) return text;
    decimals = std::max(decimals, 0);
    Decimal d;
    ExactDigits(std::fabs(value), d);
    RoundTo(d, d.exponent + 1 + decimals);
    AppendFixed(text, d, decimals);
    return text;
}

std::string GeneralText(double value, int significant) {
    std::string text;
    if (StartText(text, value)) return text;
    significant = std::max(significant, 1);
    Decimal d;
    ExactDigits(std::fabs(value), d);
    RoundTo(d, significant);
    const int exponent = d.count == 0 ? 0 : d.exponent;
    const size_t start = text.size();
    if (exponent >= -4 && exponent < significant) AppendFixed(text, d, significant - 1 - exponent);
    else AppendScientific(text, d, significant - 1);
    // No trailing zeros in the fraction, nor a bare point.
    if (text.find('.', start) != std::string::npos) {
        const size_t e = std::min(text.find('e', start), text.size());
        size_t cut = e;
        while (text[cut - 1] == '0') --cut;
        if (text[cut - 1] == '.') --cut;
        text.erase(cut, e - cut);
    }
    return text;
}

}  // namespace platform
