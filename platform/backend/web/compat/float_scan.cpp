// The web build's strtod and strtof (see float_scan.h). Defined here, they keep the C library's
// own, and its long-double arithmetic, out of the wasm; nlohmann::json and the float from_chars
// of charconv_float.h read their numbers through them. libc++ refers to the rest of the family
// (std::stold, its locale's number parsing), so they are here too, or the linker would take the
// C library's strtod.o beside these. The locale ones ignore the locale, as the C library does.
// Nothing in the game reads a long double: should anything, it gets a double's precision.
#include "platform/backend/web/compat/float_scan.h"

#include <clocale>
#include <cstdlib>

using platform::compat::ScanFloat;

extern "C" {
float strtof(const char* text, char** end) { return ScanFloat<float>(text, end); }
double strtod(const char* text, char** end) { return ScanFloat<double>(text, end); }
long double strtold(const char* text, char** end) { return ScanFloat<double>(text, end); }
float strtof_l(const char* text, char** end, locale_t) { return ScanFloat<float>(text, end); }
double strtod_l(const char* text, char** end, locale_t) { return ScanFloat<double>(text, end); }
long double strtold_l(const char* text, char** end, locale_t) { return ScanFloat<double>(text, end); }
}
