#include "platform/storage/plain_json_events.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool AtEnd() const { return p_ == end_; }
    bool At(char c) const { return p_ < end_ && *p_ == c; }
    bool Take(char c) {
        if (!At(c)) return false;
        ++p_;
        return true;
    }
    bool TakeWord(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }
    // At '"': the string up to the closing quote, when it is plain.
    bool String(std::string& out) {
        const char* start = ++p_;
        while (p_ < end_ && *p_ != '"') {
            unsigned char c = static_cast<unsigned char>(*p_);
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
            ++p_;
        }
        if (p_ == end_) return false;
        out.assign(start, p_);
        ++p_;
        return true;
    }
    // A number in JSON's grammar: [begin, end) of its text, and whether it has neither a fraction
    // nor an exponent.
    bool Number(const char*& begin, bool& integral) {
        begin = p_;
        Take('-');
        if (!Digit()) return false;
        if (!Take('0'))
            while (Digit()) ++p_;
        integral = true;
        if (Take('.')) {
            integral = false;
            if (!Digit()) return false;
            while (Digit()) ++p_;
        }
        if (At('e') || At('E')) {
            integral = false;
            ++p_;
            if (!Take('+')) Take('-');
            if (!Digit()) return false;
            while (Digit()) ++p_;
        }
        return true;
    }
    const char* Position() const { return p_; }

private:
    bool Digit() const { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; }

    const char* p_;
    const char* end_;
};

// As the JSON library reads a number: an integer that fits as one (unsigned unless negative),
// else a double; a double beyond the range of one is left to the library (it refuses it).
PlainJson SendNumber(const char* begin, const char* end, bool integral, JsonEvents& events) {
    if (integral) {
        // The digits as an unsigned magnitude, while it fits in 64 bits.
        bool negative = *begin == '-';
        uint64_t magnitude = 0;
        bool fits = true;
        for (const char* p = begin + (negative ? 1 : 0); p < end && fits; ++p) {
            uint64_t digit = static_cast<uint64_t>(*p - '0');
            fits = magnitude <= (UINT64_MAX - digit) / 10;
            magnitude = magnitude * 10 + digit;
        }
        if (fits && !negative) return events.number_unsigned(magnitude) ? PlainJson::Done : PlainJson::Stopped;
        if (fits && magnitude <= uint64_t{1} << 63) {
            int64_t value = magnitude == uint64_t{1} << 63 ? INT64_MIN : -static_cast<int64_t>(magnitude);
            return events.number_integer(value) ? PlainJson::Done : PlainJson::Stopped;
        }
        // Beyond 64 bits: a double, as the JSON library reads it.
    }
    double value = 0;
    auto read = std::from_chars(begin, end, value);
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return PlainJson::NotPlain;
    static const std::string kNoText;  // the readers take the value alone
    return events.number_float(value, kNoText) ? PlainJson::Done : PlainJson::Stopped;
}

}  // namespace

PlainJson SendPlainJsonEvents(std::string_view text, JsonEvents& events) {
    constexpr size_t kUnknownSize = static_cast<size_t>(-1);  // as the JSON library tells it
    Scanner s(text);
    std::vector<char> open;  // '{' or '[' for each container not yet closed
    std::string token;
    bool wantKey = false;  // the next thing is a member's name
    for (;;) {
        s.SkipSpace();
        if (wantKey) {
            if (!s.At('"') || !s.String(token)) return PlainJson::NotPlain;
            if (!events.key(token)) return PlainJson::Stopped;
            s.SkipSpace();
            if (!s.Take(':')) return PlainJson::NotPlain;
            s.SkipSpace();
            wantKey = false;
        }
        // A value.
        if (s.Take('{')) {
            if (!events.start_object(kUnknownSize)) return PlainJson::Stopped;
            s.SkipSpace();
            if (!s.Take('}')) {
                open.push_back('{');
                wantKey = true;
                continue;
            }
            if (!events.end_object()) return PlainJson::Stopped;
        } else if (s.Take('[')) {
            if (!events.start_array(kUnknownSize)) return PlainJson::Stopped;
            s.SkipSpace();
            if (!s.Take(']')) {
                open.push_back('[');
                continue;
            }
            if (!events.end_array()) return PlainJson::Stopped;
        } else if (s.At('"')) {
            if (!s.String(token)) return PlainJson::NotPlain;
            if (!events.string(token)) return PlainJson::Stopped;
        } else if (s.TakeWord("true")) {
            if (!events.boolean(true)) return PlainJson::Stopped;
        } else if (s.TakeWord("false")) {
            if (!events.boolean(false)) return PlainJson::Stopped;
        } else if (s.TakeWord("null")) {
            if (!events.null()) return PlainJson::Stopped;
        } else {
            const char* begin = nullptr;
            bool integral = false;
            if (!s.Number(begin, integral)) return PlainJson::NotPlain;
            PlainJson sent = SendNumber(begin, s.Position(), integral, events);
            if (sent != PlainJson::Done) return sent;
        }
        // After a value: the containers it closes, then the next element or member.
        for (;;) {
            s.SkipSpace();
            if (open.empty()) return s.AtEnd() ? PlainJson::Done : PlainJson::NotPlain;
            if (s.Take(',')) {
                wantKey = open.back() == '{';
                break;
            }
            bool object = open.back() == '{';
            if (!s.Take(object ? '}' : ']')) return PlainJson::NotPlain;
            open.pop_back();
            if (!(object ? events.end_object() : events.end_array())) return PlainJson::Stopped;
        }
    }
}

}  // namespace platform
