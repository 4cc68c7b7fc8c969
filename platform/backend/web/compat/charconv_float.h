#pragma once
// The web build's libc++ (Emscripten 3.1.x) has std::to_chars and std::from_chars for integers
// only. This supplies the float and double overloads that the engine's number formatting and
// record files use, with the standard's results: to_chars writes the fewest significant digits
// that read back as the same value, in fixed or scientific notation, whichever is shorter (fixed
// on a tie, a whole number with all its digits); from_chars reads what strtod reads, less leading
// space, a leading '+' and hexadecimal. Force-included into every file of the web build
// (web/web.cmake); other builds use their library's own.
#include <charconv>

#if !defined(__cpp_lib_to_chars) && defined(_LIBCPP_VERSION)
#include "platform/backend/web/compat/shortest_float.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace platform::compat {

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    char text[512];
    size_t length = static_cast<size_t>(last - first);
    if (length >= sizeof text) length = sizeof text - 1;
    std::memcpy(text, first, length);
    text[length] = '\0';
    const char* start = text + (text[0] == '-');
    const bool startsRight = (*start >= '0' && *start <= '9') || *start == '.' || *start == 'i' || *start == 'I' ||
                             *start == 'n' || *start == 'N';
    if (!startsRight) return {first, std::errc::invalid_argument};
    if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {  // no hexadecimal: just the 0
        value = text[0] == '-' ? -T(0) : T(0);
        return {first + (start - text) + 1, std::errc{}};
    }
    char* end = nullptr;
    errno = 0;
    T parsed = sizeof(T) == 4 ? static_cast<T>(std::strtof(text, &end)) : static_cast<T>(std::strtod(text, &end));
    if (end == text) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text);
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

}  // namespace platform::compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return platform::compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return platform::compat::ShortestToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return platform::compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return platform::compat::FromChars(first, last, value);
}
}  // namespace std
#endif
