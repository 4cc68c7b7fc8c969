#pragma once
// Number formatting cultures: the current one (decimal separator from the locale of the
// environment, LC_ALL, LC_NUMERIC or LANG) and the invariant one (always '.').
#include <string>

namespace platform {

struct Culture {
    std::string name;            // "" for the invariant culture, else e.g. "de-DE"
    char decimalSeparator = '.';

    static const Culture& Invariant();
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    // Builds the culture of a POSIX locale name such as "de_DE.UTF-8".
    static Culture FromLocaleName(const std::string& locale);

    // Shortest text that reads back as the same value, with this culture's separator.
    std::string Format(float value) const;
    std::string Format(double value) const;
};

}  // namespace platform
