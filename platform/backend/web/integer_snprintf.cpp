// The web build's snprintf, linked in place of the C library's (-Wl,--wrap=snprintf, web/web.cmake):
// SmallVsnprintf, without the long doubles, hexadecimal floats and wide characters of the C
// library's printf (4 KB of code). What the program formats with snprintf is mostly integers and
// strings: the JSON library's "\u%04x" escapes and "<U+%.4X>" in its messages, the C++ library's
// "unknown error %d", the page's status; a %f or %g (std::to_string of a float, say) still comes
// out as printf writes it.
#include <cstdarg>
#include <cstddef>

#include "platform/backend/web/compat/small_printf.h"

extern "C" int __wrap_snprintf(char* text, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = platform::compat::SmallVsnprintf(text, size, format, arguments);
    va_end(arguments);
    return length;
}
