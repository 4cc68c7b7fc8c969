// The web build's snprintf (linked in its place with -Wl,--wrap=snprintf, web/web.cmake): the C
// library's printf without its floating-point conversions, which are 4 KB of the program. Every
// snprintf left in the program formats integers and strings: the JSON library's "\u%04x" escapes
// and "<U+%.4X>" in its messages, the C++ library's "Unknown error %d", the engine's own; the
// engine writes its numbers with a fraction through platform/runtime/decimal_text.h. A %e, %f,
// %g or %a here would stop the program (a call through a null function pointer).
#include <cstdarg>
#include <cstddef>

extern "C" int vsniprintf(char* text, size_t size, const char* format, va_list arguments);

extern "C" int __wrap_snprintf(char* text, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = vsniprintf(text, size, format, arguments);
    va_end(arguments);
    return length;
}
