/*
 * Divides with a caller-chosen result for a zero divisor.
 */
#include "kestrix/math/math_extensions.h"

#include <limits>

namespace Kestrix {

float MathExtensions::SafeDivide(float a, float b, float defaultValue) {
    if (b == 0.0f) return defaultValue;
    return a / b;
}

int MathExtensions::SafeDivide(int a, int b, int defaultValue) {
    if (b == 0) return defaultValue;
    // Must precede the division, since this quotient overflows int, which is undefined behaviour.
    if (a == std::numeric_limits<int>::min() && b == -1) return std::numeric_limits<int>::max();
    return a / b;
}

}  // namespace Kestrix
