// Built by the web build and run by float_scan.test.mjs under Node.js: the web build's own strtod
// and strtof (platform/backend/web/compat/float_scan.h) against Emscripten's C library, which this
// program links as it is: the same values (NaN's sign too), ends and ERANGE for every text.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/backend/web/compat/float_scan.h"

namespace {

// Both counters grow per Check call, so a text given to Both counts twice, once as float and once
// as double.
long differences = 0, checked = 0;

template <typename T>
T Library(const char* text, char** end) {
    // float goes to strtof directly: narrowing strtod's result would round twice and could differ
    // in the last bit.
    if constexpr (sizeof(T) == 4) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

template <typename T>
void Check(const std::string& text) {
    char *libraryEnd, *ownEnd;
    errno = 0;
    const T library = Library<T>(text.c_str(), &libraryEnd);
    const bool libraryRange = errno == ERANGE;
    // Cleared again because a successful conversion leaves errno alone, so an ERANGE from the
    // library's call would otherwise be counted as the own scanner's.
    errno = 0;
    const T own = platform::compat::ScanFloat<T>(text.c_str(), &ownEnd);
    const bool ownRange = errno == ERANGE;
    ++checked;
    // NaN never equals itself, so only its sign is compared, not its payload. Everything else is
    // compared by bytes, which keeps -0 apart from 0.
    const bool sameValue = std::isnan(library) ? std::isnan(own) && std::signbit(library) == std::signbit(own)
                                               : std::memcmp(&library, &own, sizeof(T)) == 0;
    // The end pointers can be compared directly, as both calls read the same unchanged buffer.
    if (sameValue && libraryEnd == ownEnd && libraryRange == ownRange) return;
    // Only the first 20 differences are printed, but the count goes on.
    if (differences++ < 20)
        std::printf("%s (%s): library %a, end %d, ERANGE %d; own %a, end %d, ERANGE %d\n", text.c_str(),
                    sizeof(T) == 4 ? "float" : "double", static_cast<double>(library), int(libraryEnd - text.c_str()),
                    libraryRange, static_cast<double>(own), int(ownEnd - text.c_str()), ownRange);
}

void Both(const std::string& text) {
    Check<float>(text);
    Check<double>(text);
}

}  // namespace

int main() {
    // Malformed texts test where the end lands: "1e" must stop after the 1. Others sit on rounding
    // edges: 9007199254740993 is 2^53 + 1, a tie between two doubles, and 0x1p128 overflows float
    // but not double.
    for (const char* text : {"0",
                             "-0",
                             "+1.5",
                             " \t\n42",
                             "1e5",
                             "1e",
                             "1e+",
                             "1.",
                             ".5",
                             ".",
                             "-",
                             "",
                             "x",
                             "1.2.3",
                             "inf",
                             "-INF",
                             "infinity",
                             "infinit",
                             "in",
                             "+-1",
                             "nan",
                             "-nan",
                             "nan(a_1)",
                             "nan(",
                             "nan(a-b)",
                             "0x",
                             "0x.",
                             "0x1p3",
                             "-0X1.8P-1",
                             "0x1p-1075",
                             "0x1p-150",
                             "0x1p128",
                             "0x1p1024",
                             "0x1p2000",
                             "0x1p",
                             "0e999999",
                             "1e999999",
                             "1e-999999",
                             "4.9e-324",
                             "2.4703282292062328e-324",
                             "1.7976931348623159e308",
                             "3.40282357e38",
                             "1.4e-45",
                             "7e-46",
                             "7.1e-46",
                             "1.1754942e-38",
                             "9007199254740993",
                             "0.30000000000000004"})
        Both(text);
    // The fixed seed makes each run check the same texts.
    std::mt19937_64 random(2026);
    char text[400];
    for (int i = 0; i < 10000; ++i) {
        // Random bits, not random values, spread the exponents over the whole range of double.
        // Infinities and NaNs are skipped along with the rest of their round.
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        const double single = static_cast<float>(value);
        for (const char* format : {"%.17g", "%.9g", "%.25e", "%a"}) {
            std::snprintf(text, sizeof text, format, value);
            Both(text);
            std::snprintf(text, sizeof text, format, single);
            Both(text);
        }
        std::string digits;
        // The point may equal count, which the loop never reaches, so some texts have no point at
        // all.
        const int count = 1 + static_cast<int>(random() % 40), point = static_cast<int>(random() % (count + 1));
        for (int d = 0; d < count; ++d) {
            if (d == point) digits += '.';
            digits += static_cast<char>('0' + random() % 10);
        }
        // Exponents run from -380 to 379, past double's range at both ends.
        Both(digits + "e" + std::to_string(static_cast<int>(random() % 760) - 380));
        // Just either side of, and at, the point halfway between two floats: written out in full.
        float below;
        // The remainder stays below the bits of the largest float, so the next float up is finite
        // too.
        const uint32_t belowBits = static_cast<uint32_t>(random() % 0x7f7fffffU);
        std::memcpy(&below, &belowBits, sizeof below);
        // The sum and its half are exact in double, and 160 decimals are enough to write any such
        // midpoint without rounding.
        std::snprintf(text, sizeof text, "%.160e", (static_cast<double>(below) + std::nextafter(below, INFINITY)) / 2);
        const std::string halfway = text;
        const size_t e = halfway.find('e');
        std::string mantissa = halfway.substr(0, e);
        Check<float>(halfway);
        // A nonzero digit far behind the tie must still round up, so a scanner that drops late
        // digits fails here.
        Check<float>(mantissa + "0000001" + halfway.substr(e));
        while (mantissa.size() > 2 && mantissa.back() == '0') mantissa.pop_back();
        // Lowering the last nonzero digit and adding nines lands just below the tie: 1.25 becomes
        // 1.24999 and so on. A mantissa trimmed back to its point is left out.
        if (mantissa.back() >= '1' && mantissa.back() <= '9') {
            --mantissa.back();
            Check<float>(mantissa + "99999999999999999999" + halfway.substr(e));
        }
    }
    std::printf("%ld of %ld texts read differently\n", differences, checked);
    // The exit status tells the calling script whether any text differed.
    return differences == 0 ? 0 : 1;
}
