#pragma once
// The text form of a value as the diagnostics show it: bool as "True" or "False", integers in
// decimal, floating-point numbers as their shortest text in the current culture (so the decimal
// separator follows the device's locale), texts as they are, and any other type through its own
// ToString() member, a ToString(value) function found next to the type, or its operator<<.
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/culture.h"

namespace Kestrix {

template <typename T>
concept HasToStringMember = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasToStringFunction = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string>;
};
template <typename T>
concept Streamable = requires(std::ostream& out, const T& v) {
    out << v;
};

template <typename T>
concept HasTextForm = std::same_as<T, bool> || std::is_arithmetic_v<T> || std::convertible_to<const T&, std::string_view> ||
    HasToStringMember<T> || HasToStringFunction<T> || Streamable<T>;

template <HasTextForm T>
std::string TextForm(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::same_as<T, float>) {
        return platform::Culture::Current().Format(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return platform::Culture::Current().Format(static_cast<double>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_pointer_v<T>) {  // a C text; a null one shows as empty
        return value ? std::string(value) : std::string();
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (HasToStringMember<T>) {
        return value.ToString();
    } else if constexpr (HasToStringFunction<T>) {
        return ToString(value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace Kestrix
