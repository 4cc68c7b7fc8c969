/*
 * Walks the text as one object, cutting out each key and value by punctuation alone, then hands
 * each piece to ParseJson separately. MemberScanner holds the one position that moves forward
 * through the text and does not judge whether a token is valid; the key parse and ReadInteger do
 * that. So a broken outline ends the whole read with nothing, while a token ParseJson refuses
 * loses just its member.
 */
#include "platform/storage/preferences_salvage.h"

#include <utility>

#include "platform/storage/json_parse.h"

namespace platform {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The views it hands out point into the text given to the constructor, so that text must outlive
// them. A failed String or Value does not restore the position, so the caller has to give up then.
class MemberScanner {
public:
    explicit MemberScanner(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool AtEnd() {
        SkipSpace();
        return at_ == text_.size();
    }

    // The text of a string token, quotes included; nothing when it is not closed.
    std::optional<std::string_view> String() {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
        size_t start = at_++;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            // Steps over the escaped character, so the inner quote of "a\"b" does not end the
            // token.
            if (c == '\\') ++at_;
            else if (c == '"') return text_.substr(start, at_ - start);
        }
        return std::nullopt;
    }

    // The text of one value, whatever its kind: a string, a bracketed container (strings inside
    // skipped whole) or a bare word up to the next comma, brace or space.
    std::optional<std::string_view> Value(int maxDepth) {
        SkipSpace();
        if (at_ >= text_.size()) return std::nullopt;
        char first = text_[at_];
        if (first == '"') return String();
        size_t start = at_;
        if (first == '{' || first == '[') {
            std::vector<char> open;
            while (at_ < text_.size()) {
                char c = text_[at_];
                if (c == '"') {
                    if (!String()) return std::nullopt;
                    continue;
                }
                ++at_;
                if (c == '{' || c == '[') {
                    // Holds the closer each bracket needs, so "[1}" fails at the brace instead of
                    // ending the value.
                    open.push_back(c == '{' ? '}' : ']');
                    if (static_cast<int>(open.size()) > maxDepth) return std::nullopt;
                } else if (c == '}' || c == ']') {
                    if (open.empty() || open.back() != c) return std::nullopt;
                    open.pop_back();
                    if (open.empty()) return text_.substr(start, at_ - start);
                }
            }
            return std::nullopt;
        }
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && !IsSpace(text_[at_])) ++at_;
        // No characters before the delimiter, as in {"a":,}, means a missing value, which refuses
        // the whole text.
        if (at_ == start) return std::nullopt;
        return text_.substr(start, at_ - start);
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

std::optional<int32_t> ReadInteger(std::string_view token, int maxDepth) {
    try {
        nlohmann::json value = ParseJson(token, JsonParseLimits{maxDepth});
        // is_number_integer is also true for unsigned values, hence the second test; those are
        // range-checked as uint64_t below, where 3000000000 fails.
        if (value.is_number_integer() && !value.is_number_unsigned() && std::in_range<int32_t>(value.get<int64_t>()))
            return static_cast<int32_t>(value.get<int64_t>());
        if (value.is_number_unsigned() && std::in_range<int32_t>(value.get<uint64_t>()))
            return static_cast<int32_t>(value.get<uint64_t>());
    } catch (const std::exception&) {}
    return std::nullopt;
}

}  // namespace

std::optional<SalvagedPreferences> SalvagePreferences(std::string_view text, int maxDepth) {
    MemberScanner scan(text);
    SalvagedPreferences entries;
    if (!scan.Take('{')) return std::nullopt;
    if (scan.Take('}')) return scan.AtEnd() ? std::optional(std::move(entries)) : std::nullopt;
    do {
        std::optional<std::string_view> keyText = scan.String();
        if (!keyText || !scan.Take(':')) return std::nullopt;
        std::optional<std::string_view> valueText = scan.Value(maxDepth);
        if (!valueText) return std::nullopt;
        std::string key;
        try {
            key = ParseJson(*keyText).get<std::string>();
        } catch (const std::exception&) {
            // A key that is no JSON string (a bad escape, not UTF-8) cannot be written back either.
            entries.dropped.push_back(ShortText(keyText->substr(1, keyText->size() - 2), 40));
            // In a do-while this jumps to the Take(',') condition, so the next member is still
            // read.
            continue;
        }
        // The last duplicate wins even when it is bad: {"a":1,"a":"x"} leaves no value for a and
        // lists it as dropped.
        entries.values.erase(key);
        if (std::optional<int32_t> value = ReadInteger(*valueText, maxDepth)) entries.values[key] = *value;
        else entries.dropped.push_back(std::move(key));
    } while (scan.Take(','));
    if (!scan.Take('}') || !scan.AtEnd()) return std::nullopt;
    return entries;
}

}  // namespace platform
