#include "platform/storage/json_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "rapidjson/error/en.h"
#include "rapidjson/reader.h"

namespace platform {
namespace {

using nlohmann::json;

// Builds the document as nlohmann's own DOM parser does, counting depth and values on the way.
class LimitedDomBuilder final : public JsonEvents {
public:
    explicit LimitedDomBuilder(const JsonParseLimits& limits) : limits_(limits) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(int64_t v) override { return Add(v); }
    bool number_unsigned(uint64_t v) override { return Add(v); }
    bool number_float(double v) override { return Add(v); }
    bool string(std::string& v) override { return Add(std::move(v)); }
    // Empty containers by their type: json::object() and json::array() go through the
    // initializer-list constructor, a kilobyte of code the program needs nowhere else.
    bool start_object() override { return Open(json(json::value_t::object)); }
    bool key(std::string_view name) override {
        key_ = name;
        valuePending_ = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array() override { return Open(json(json::value_t::array)); }
    bool end_array() override { return Close(); }
    bool parse_error(const JsonSyntaxError& error) override {
        Fail(error.reason + " at byte " + std::to_string(error.position));
    }

    json Take() { return std::move(root_); }

private:
    [[noreturn]] void Fail(const std::string& reason) {
        std::vector<JsonStep> where;
        // Each open container adds one step. An outer array already holds the child being read, so
        // its index is size - 1; the innermost array does not hold the failing value yet, so its
        // index is size. For {"objects":[{},{"position":[1e400 the steps are "objects", 1,
        // "position", 0.
        for (size_t i = 0; i < stack_.size(); ++i) {
            json* container = stack_[i];
            bool top = i + 1 == stack_.size();
            if (container->is_object()) {
                if (!top) where.emplace_back(keys_[i + 1]);
                else if (valuePending_) where.emplace_back(key_);  // else between members: the object itself
            } else where.emplace_back(container->empty() ? size_t{0} : container->size() - (top ? 0 : 1));
        }
        // The steps must be collected before this move, because stack_ points into root_.
        throw JsonParseError(reason, std::move(where), std::move(root_));
    }

    json* Place(json value) {
        // Checked before anything is stored, while key_ still counts as pending, so that Fail
        // names the refused value. Exactly maxValues values pass.
        if (++values_ > limits_.maxValues) Fail("more than " + std::to_string(limits_.maxValues) + " values");
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            // Growing an array may move its items, yet the pointers in stack_ stay valid: a
            // container receives values only while it is the innermost one, when everything inside
            // it has been closed.
            parent.push_back(std::move(value));
            return &parent.back();
        }
        valuePending_ = false;
        // A repeated member name finds the slot of the earlier one, so the last value wins.
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Add(json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json container) {
        // With maxDepth 64 the 64th nested container still opens and the 65th fails.
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth)
            Fail("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        std::string name = key_;
        json* placed = Place(std::move(container));
        stack_.push_back(placed);
        // Inside an array this is a leftover name, which does no harm: Fail reads keys_ only for
        // the children of objects.
        keys_.push_back(std::move(name));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }

    JsonParseLimits limits_;
    json root_;
    std::vector<json*> stack_;
    std::vector<std::string> keys_;  // the member name each open container sits under
    std::string key_;
    bool valuePending_ = false;  // key_ is read, its value not yet
    size_t values_ = 0;
};

// Arrays and objects inside one another at most, whatever a reader allows: the parser recurses
// once a level. Every reader of the program stops far sooner (64 levels).
constexpr int kMaxJsonNesting = 256;

// Whether `text` is UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    uint64_t all = 0;  // plain ASCII, nearly every text: one pass, eight bytes at a time
    const auto* q = p;
    for (; end - q >= 8; q += 8) {
        uint64_t word;
        std::memcpy(&word, q, sizeof word);
        all |= word;
    }
    for (; q != end; ++q) all |= *q;
    if ((all & 0x8080808080808080ull) == 0) return true;
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned low = 0x80, high = 0xBF;  // the range of the byte after the first
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c == 0xE0) more = 2, low = 0xA0;
        else if (c == 0xED) more = 2, high = 0x9F;  // not the surrogates
        else if (c >= 0xE1 && c <= 0xEF) more = 2;
        else if (c == 0xF0) more = 3, low = 0x90;
        else if (c == 0xF4) more = 3, high = 0x8F;  // not beyond U+10FFFF
        else if (c >= 0xF1 && c <= 0xF3) more = 3;
        else return false;
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

// RapidJSON's reader events as JsonEvents. Integers keep nlohmann's split: a sign makes a signed
// integer, none an unsigned one (RapidJSON's own split, by 32 and 64 bits, is folded in).
// Texts are checked for UTF-8 here rather than by the reader, which checks every character as it
// goes, a tenth of the parse; here an all-ASCII text (nearly every one) costs a scan by words.
class EventsFromReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, EventsFromReader> {
public:
    using Input = rapidjson::InsituStringStream;
    EventsFromReader(JsonEvents& events, Input& input) : events_(events), input_(input) {}
    // Where a text that is not UTF-8 ended (its closing quote), or nothing.
    std::optional<size_t> badText() const { return badText_; }
    bool Null() { return events_.null(); }
    bool Bool(bool v) { return events_.boolean(v); }
    // Numbers come as their text (the reader has checked its form), read here with the C++
    // library's number parsing, which the program holds anyway, rather than the reader's own.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        if (*text == '-') {  // an integer if it is all digits; beyond 64 bits, a double as JSON readers do
            int64_t value = 0;
            const auto read = std::from_chars(text, end, value);
            if (read.ptr == end && read.ec == std::errc()) return events_.number_integer(value);
        } else {
            uint64_t value = 0;
            const auto read = std::from_chars(text, end, value);
            if (read.ptr == end && read.ec == std::errc()) return events_.number_unsigned(value);
        }
        double value = 0;
        if (std::from_chars(text, end, value).ec != std::errc()) {
            // Out of range: an overflow is refused; an underflow is the nearest double, zero or
            // subnormal (the program keeps the C locale's decimal point).
            tooBigText_.assign(text, length);
            value = std::strtod(tooBigText_.c_str(), nullptr);
            if (std::isinf(value)) {
                numberTooBig_ = input_.Tell() - length;
                return false;
            }
        }
        return events_.number_float(value);
    }
    // Where a number beyond a double's range began, and its text, or nothing.
    std::optional<size_t> numberTooBig() const { return numberTooBig_; }
    const std::string& tooBigText() const { return tooBigText_; }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (!Utf8(text, length)) return false;
        text_.assign(text, length);
        return events_.string(text_);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        return Utf8(text, length) && events_.key(std::string_view(text, length));
    }
    bool StartObject() { return Deeper() && events_.start_object(); }
    bool EndObject(rapidjson::SizeType) { return --depth_, events_.end_object(); }
    bool StartArray() { return Deeper() && events_.start_array(); }
    bool EndArray(rapidjson::SizeType) { return --depth_, events_.end_array(); }
    // Where the text went deeper than kMaxJsonNesting, or nothing.
    std::optional<size_t> tooDeep() const { return tooDeep_; }

private:
    // The reader recurses once a level: past kMaxJsonNesting it stops, whatever the handler allows.
    bool Deeper() {
        if (++depth_ <= kMaxJsonNesting) return true;
        tooDeep_ = input_.Tell();
        return false;
    }
    bool Utf8(const char* text, size_t length) {
        if (IsUtf8(std::string_view(text, length))) return true;
        badText_ = input_.Tell();
        return false;
    }

    JsonEvents& events_;
    Input& input_;      // Tell() is not const here
    std::string text_;  // reused: most keys and strings fit in what it already holds
    std::optional<size_t> badText_, tooDeep_, numberTooBig_;
    std::string tooBigText_;
    int depth_ = 0;
};

JsonSyntaxError SyntaxErrorOf(std::string_view text, const rapidjson::ParseResult& result) {
    JsonSyntaxError error;
    error.position = result.Offset();
    if (result.Code() == rapidjson::kParseErrorNumberTooBig) {
        // The reader stops at the number's first character: the number is what follows.
        size_t end = std::min(error.position, text.size());
        while (end < text.size() && std::strchr("+-.eE0123456789", text[end]) && text[end] != '\0') ++end;
        error.numberOutOfRange = true;
        error.reason = "number out of range: " +
                       ShortText(text.substr(std::min(error.position, text.size()), end - error.position), 40);
        return error;
    }
    std::string why = rapidjson::GetParseError_En(result.Code());
    if (!why.empty() && why.back() == '.') why.pop_back();
    error.reason = why;
    return error;
}

void AppendShort(const json& value, std::string& out, size_t max) {
    // Stops only once the text is longer than max, since that excess is what makes the final cut
    // in ShortDump add its dots. Leaving early without the closing bracket therefore never passes
    // for a complete value.
    if (out.size() > max) return;
    switch (value.type()) {
        case json::value_t::array: {
            out += '[';
            bool first = true;
            for (const json& item : value) {
                if (out.size() > max) return;
                if (!first) out += ',';
                first = false;
                AppendShort(item, out, max);
            }
            out += ']';
            return;
        }
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (out.size() > max) return;
                if (!first) out += ',';
                first = false;
                // Shortened before dump(), so that a huge name is not escaped in full.
                out += json(ShortText(it.key(), max)).dump() + ':';
                AppendShort(it.value(), out, max);
            }
            out += '}';
            return;
        }
        case json::value_t::string: out += json(ShortText(value.get_ref<const std::string&>(), max)).dump(); return;
        default: out += value.dump(); return;
    }
}

}  // namespace

// The base class is initialized before the members, so the message can still read `where` before
// it is moved into where_.
JsonParseError::JsonParseError(const std::string& reason, std::vector<JsonStep> where, nlohmann::json partial)
    : std::runtime_error(where.empty() ? reason : reason + " (at " + JsonPathText(where) + ")"),
      reason_(reason),
      where_(std::move(where)),
      partial_(std::move(partial)) {}

json ParseJson(std::string_view text, const JsonParseLimits& limits) {
    LimitedDomBuilder builder(limits);
    ParseJsonEvents(text, builder);
    return builder.Take();
}

bool ParseJsonEvents(std::string_view text, JsonEvents& events) {
    // The reader's quick stream reads up to a NUL: a NUL in the text is refused first (it would end
    // the text early), and the text is read from a copy that ends in one.
    const size_t bom = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        return events.parse_error({nul, false, "a NUL byte"});
    // Read in place: the reader decodes texts into the copy itself rather than into a buffer of
    // its own.
    std::string terminated(text.substr(bom));
    EventsFromReader::Input input(terminated.data());
    EventsFromReader adapter(events, input);
    rapidjson::Reader reader;
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(input, adapter);
    if (result) return true;
    if (result.Code() == rapidjson::kParseErrorTermination) {
        if (adapter.numberTooBig())
            return events.parse_error(
                {bom + *adapter.numberTooBig(), true, "number out of range: " + ShortText(adapter.tooBigText(), 40)});
        if (adapter.badText()) return events.parse_error({bom + *adapter.badText(), false, "a text that is not UTF-8"});
        if (adapter.tooDeep())
            return events.parse_error(
                {bom + *adapter.tooDeep(), false, "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels"});
        return false;  // a handler said stop
    }
    JsonSyntaxError error = SyntaxErrorOf(text.substr(bom), result);
    error.position += bom;
    return events.parse_error(error);
}

std::string JsonPathText(const std::vector<JsonStep>& steps, size_t from) {
    std::string text;
    constexpr size_t kShown = 12;  // of a deeply nested path: its start and its end
    for (size_t i = from; i < steps.size(); ++i) {
        // Of 20 steps from 0 this shows 0 to 5, the dots, then 14 to 19: i jumps to 14, which the
        // lines below append.
        if (steps.size() - from > kShown && i == from + kShown / 2) {
            text += "...";
            i = steps.size() - kShown / 2;
        }
        if (auto* index = std::get_if<size_t>(&steps[i])) text += "[" + std::to_string(*index) + "]";
        else text += (text.empty() ? "" : ".") + std::get<std::string>(steps[i]);
    }
    return text;
}

std::string ShortText(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    // `max` counts bytes, and the dots come on top of it. For the bytes 61 C3 A9 and max 2, byte 2
    // continues a character, so the cut moves back to 1 and gives "a...".
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return std::string(text.substr(0, cut)) + "...";
}

std::string ShortDump(const json& value, size_t max) {
    std::string out;
    AppendShort(value, out, max);
    return ShortText(out, max);
}

}  // namespace platform
