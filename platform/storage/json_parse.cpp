/*
 * Turns JSON text into a document under limits on depth and number of values, and shortens values,
 * paths and library failures for messages. ParseJson runs the library's event parser with
 * LimitedDomBuilder as its handler, and each value event puts one value into the innermost open
 * container. A failure leaves as a JsonParseError holding the reason, the path of the value being
 * read and the document built so far. The builder's handlers either return true or throw, so
 * ParseJson has no result to check.
 */
#include "platform/storage/json_parse.h"

#include <utility>

namespace platform {
namespace {

using nlohmann::json;

// Builds the document as nlohmann's own DOM parser does, counting depth and values on the way.
class LimitedDomBuilder final : public JsonEvents {
public:
    explicit LimitedDomBuilder(const JsonParseLimits& limits) : limits_(limits) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(json::number_integer_t v) override { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) override { return Add(v); }
    bool number_float(json::number_float_t v, const json::string_t&) override { return Add(v); }
    bool string(json::string_t& v) override { return Add(std::move(v)); }
    bool binary(json::binary_t& v) override { return Add(json::binary(std::move(v))); }
    // Empty containers by their type: json::object() and json::array() go through the
    // initializer-list constructor, a kilobyte of code the program needs nowhere else.
    bool start_object(size_t) override { return Open(json(json::value_t::object)); }
    bool key(json::string_t& name) override {
        key_ = std::move(name);
        valuePending_ = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(json(json::value_t::array)); }
    bool end_array() override { return Close(); }
    bool parse_error(size_t position, const std::string& lastToken, const json::exception& failure) override {
        Fail(JsonFailureText(failure, lastToken) + " at byte " + std::to_string(position));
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

// With the library's defaults, comments and anything but whitespace after the document are syntax
// errors.
bool ParseJsonEvents(std::string_view text, JsonEvents& events) { return json::sax_parse(text, &events); }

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

std::string JsonFailureText(const json::exception& failure, std::string_view lastToken) {
    // 406 is the library's id for a number too large for a double. The token is cut, so that a
    // number with thousands of digits cannot fill the message.
    if (failure.id == 406) return "number out of range: " + ShortText(lastToken, 40);
    return ShortText(failure.what(), 160);
}

}  // namespace platform
