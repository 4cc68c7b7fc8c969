#pragma once
// A double as printf writes it with "%.*e", "%.*f" and "%.*g", character for character: the
// value's exact decimal expansion, rounded to nearest with ties to even, "inf" and "nan" with
// their sign. The web build's snprintf (platform/backend/web/compat/small_printf.h) writes its
// floating-point conversions through these.
#include <cstdint>
#include <string>

namespace platform {

// "%.*e": "-1.2346e+03", at least two exponent digits.
std::string ScientificText(double value, int decimals);
// "%.*f": "-1234.5679".
std::string FixedText(double value, int decimals);
// "%.*g": the shorter of the two for `significant` digits, trailing zeros dropped ("1e+09", "0.5").
std::string GeneralText(double value, int significant = 6);

// Every significant digit of mantissa × 2^power2 (mantissa > 0, power2 from -1100 to 1100), the
// first not zero, the last not zero either; `exponent`: the power of ten of the first.
std::string ExactDecimal(uint64_t mantissa, int power2, int& exponent);

}  // namespace platform
