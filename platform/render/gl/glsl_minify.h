#pragma once
// GLSL sources as the program carries them: comments, indentation and every space that does not
// keep two words apart are dropped at compile time, so the binary (the web build's above all)
// holds only what the driver needs while the source stays commented and readable.
//
//     inline constexpr char kSource[] = R"( ...GLSL... )";
//     const char* text = MinifiedGlsl<kSource>.data();
//
// Preprocessor lines stay lines of their own, their words one space apart. Elsewhere a space is
// kept only between two word characters, or where dropping it would join two operators into
// one ("a - -b" must not become "a--b", nor "a / *p" a comment).
#include <array>
#include <cstddef>
#include <string_view>

namespace platform::gl {
namespace glsl_detail {

constexpr bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

// Whether `a` followed by `b` would read as one token ("- -" as "--", "/ *" as a comment).
constexpr bool Joins(char a, char b) {
    constexpr std::string_view pairs[] = {"++", "--", "+=", "-=", "*=", "/=", "%=", "<=", ">=", "==", "!=",
                                          "&&", "||", "^^", "<<", ">>", "&=", "|=", "^=", "//", "/*"};
    for (std::string_view pair : pairs)
        if (pair[0] == a && pair[1] == b) return true;
    return false;
}

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Writes the minified `source` to `out` when it is not null; returns its length either way.
constexpr size_t Minify(std::string_view source, char* out) {
    size_t length = 0;
    auto put = [&](char c) {
        if (out) out[length] = c;
        ++length;
    };
    char previous = '\n';    // the last character written ('\n' at the start of a line)
    bool directive = false;  // within a preprocessor line
    bool pendingSpace = false;
    size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const size_t end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? source.size() : end + 2;
            pendingSpace = true;
            continue;
        }
        if (c == '\n') {
            if (directive) {
                put('\n');
                previous = '\n';
                directive = false;
            }
            pendingSpace = previous != '\n';
            ++i;
            continue;
        }
        if (IsSpace(c)) {
            pendingSpace = previous != '\n';
            ++i;
            continue;
        }
        if (c == '#' && !directive) {
            if (previous != '\n') put('\n');
            directive = true;
        } else if (pendingSpace) {
            const bool keep = directive || (IsWordChar(previous) && IsWordChar(c)) || Joins(previous, c);
            if (keep) put(' ');
        }
        pendingSpace = false;
        put(c);
        previous = c;
        ++i;
    }
    if (directive) put('\n');
    return length;
}

template <const auto& Source>
consteval auto Minified() {
    constexpr std::string_view source(Source, sizeof(Source) - 1);
    std::array<char, Minify(source, nullptr) + 1> text{};
    Minify(source, text.data());
    return text;
}

}  // namespace glsl_detail

// The minified text of the GLSL in the character array `Source`, NUL-terminated.
template <const auto& Source>
inline constexpr auto MinifiedGlsl = glsl_detail::Minified<Source>();

}  // namespace platform::gl
