// These tests link with -Wl,--wrap=snprintf -Wl,--wrap=vsnprintf (cmake/tests.cmake) to format
// as the web build does: snprintf is the web build's own (integer_snprintf.cpp), and vsnprintf the
// same, since the web's C++ library writes std::to_string(double) with snprintf where this one
// calls vsnprintf.
#include <cstdarg>
#include <cstddef>

#include "platform/backend/web/compat/small_printf.h"

extern "C" int __wrap_vsnprintf(char* text, size_t size, const char* format, va_list arguments) {
    return platform::compat::SmallVsnprintf(text, size, format, arguments);
}
