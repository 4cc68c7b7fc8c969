#pragma once
// Number formatting cultures: the current one (decimal separator from the locale of the
// environment, LC_ALL, LC_NUMERIC or LANG) and the invariant one (always '.').
#include <string>

namespace platform {

struct Culture {
    std::string name;  // "" for the invariant culture, else e.g. "de-DE"
    char decimalSeparator = '.';

    static const Culture& Invariant();
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    // Builds the culture of a POSIX locale name such as "de_DE.UTF-8".
    static Culture FromLocaleName(const std::string& locale);

    // The general text: the shortest digits that read back as the same value, with this
    // culture's separator, written plainly unless very large or very small ("100000", "0.0001",
    // "1E+07" for a float, "1E-05"); see culture.cpp for the rule.
    std::string Format(float value) const;
    std::string Format(double value) const;
    // Fixed-point text with `decimals` digits after the separator, as the numeric format "0.0"
    // (decimals 1) or "0." (decimals 0) writes it: the value is first taken to its significant
    // digits (7 for a float, 15 for a double), then rounded half away from zero. A result that
    // rounds to zero carries no minus sign.
    std::string FormatFixed(float value, int decimals) const;
    std::string FormatFixed(double value, int decimals) const;
};

}  // namespace platform
