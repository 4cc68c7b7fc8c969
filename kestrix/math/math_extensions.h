#pragma once
// Division with a fallback for a zero divisor, read as an operation of the dividend.

namespace Kestrix {

class MathExtensions {
public:
    MathExtensions() = delete;

    // defaultValue when b is zero (either sign), otherwise a / b.
    static float SafeDivide(float a, float b, float defaultValue = 0.0f);
    // defaultValue when b is 0, otherwise a / b truncated toward zero. The one quotient that no
    // int holds, INT_MIN / -1, saturates to INT_MAX.
    static int SafeDivide(int a, int b, int defaultValue = 0);
};

}  // namespace Kestrix
