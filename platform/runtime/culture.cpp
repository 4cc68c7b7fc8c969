#include "platform/runtime/culture.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

// Languages whose decimal separator is a comma.
bool UsesDecimalComma(const std::string& lang) {
    static const char* comma[] = {"de", "fr", "es", "it", "pt", "nl", "ru", "pl", "tr", "sv", "da",
                                  "nb", "nn", "no", "fi", "cs", "sk", "hu", "ro", "bg", "uk", "el",
                                  "id", "hr", "sl", "sr", "lt", "lv", "et", "ca", "eu", "gl", "be",
                                  "kk", "az", "vi", "is"};
    for (auto* c : comma)
        if (lang == c) return true;
    return false;
}

Culture FromEnvironment() {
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

template <typename T>
std::string FormatNumber(T value, char separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    for (auto& c : s)
        if (c == '.') c = separator;
    return s;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant{"", '.'};
    return invariant;
}

Culture Culture::FromLocaleName(const std::string& locale) {
    if (locale == "C" || locale == "POSIX" || locale.empty()) return Invariant();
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

}  // namespace platform
