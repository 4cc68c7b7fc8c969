#pragma once
// JSON text into a document, with limits enforced while it is read (pulls in nlohmann json:
// include only from .cpp files). Nesting is bounded before it can exhaust the stack, the number
// of values before it can exhaust memory, and every failure of the text (a syntax error, a number
// beyond the range of a double) comes out as one JsonParseError that says where.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct JsonParseLimits {
    int maxDepth = 64;                   // arrays and objects inside one another
    size_t maxValues = size_t{1} << 22;  // values of every kind, containers included
};

// One step into a document: a member name or an array index.
using JsonStep = std::variant<std::string, size_t>;

class JsonParseError : public std::runtime_error {
public:
    JsonParseError(const std::string& reason, std::vector<JsonStep> where, nlohmann::json partial);
    // The value the parser was in when it failed ("objects", 3, "position", 0), and the document
    // as far as it got, for naming what the value belongs to.
    const std::vector<JsonStep>& where() const { return where_; }
    const nlohmann::json& partial() const { return partial_; }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
    std::vector<JsonStep> where_;
    nlohmann::json partial_;
};

// Throws JsonParseError; the message is "<reason> (at <steps>)".
nlohmann::json ParseJson(std::string_view text, const JsonParseLimits& limits = {});

// What the parser found wrong: where, and why ("number out of range: 1e400" for a number beyond a
// double's range, which the readers name as the value's own fault; else the parser's own words).
struct JsonSyntaxError {
    size_t position = 0;  // the byte it was found at
    bool numberOutOfRange = false;
    std::string reason;
};

// The events of one JSON text, in document order, for the readers that build no document (records,
// preferences) and the one that does (ParseJson): one parser loop in the program, not one per
// reader. A handler that returns false ends the parse (ParseJsonEvents returns false); a handler
// may also throw, which ends it at once. `string` may take its text (move from it); `key`'s text
// lasts for the call only.
class JsonEvents {
public:
    virtual ~JsonEvents() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool value) = 0;
    virtual bool number_integer(int64_t value) = 0;    // a negative integer ("-0" included)
    virtual bool number_unsigned(uint64_t value) = 0;  // an integer without a sign
    virtual bool number_float(double value) = 0;       // any other number, correctly rounded
    virtual bool string(std::string& value) = 0;
    virtual bool start_object() = 0;
    virtual bool key(std::string_view name) = 0;
    virtual bool end_object() = 0;
    virtual bool start_array() = 0;
    virtual bool end_array() = 0;
    // Called once, for the first fault of the text; what it returns is what the parse returns.
    virtual bool parse_error(const JsonSyntaxError& error) = 0;
};
// Runs the parser over `text` (RapidJSON's SAX reader; texts checked for UTF-8; numbers correctly
// rounded; nesting refused past 256 levels, so the parser's recursion stays shallow), sending each
// event to `events`; returns false where a handler did or the text is not JSON.
bool ParseJsonEvents(std::string_view text, JsonEvents& events);

// "objects[3].position[0]"; "" for the document itself.
std::string JsonPathText(const std::vector<JsonStep>& steps, size_t from = 0);

// At most `max` characters of `text`, with "..." where it was cut.
std::string ShortText(std::string_view text, size_t max = 60);
// A value as JSON, cut to at most `max` characters (never writes out more than that).
std::string ShortDump(const nlohmann::json& value, size_t max = 60);

}  // namespace platform
