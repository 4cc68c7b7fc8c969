#pragma once
// JSON text into a document, with limits enforced while it is read (pulls in nlohmann json:
// include only from .cpp files). Nesting is bounded before it can exhaust the stack, the number
// of values before it can exhaust memory, and every failure of the JSON library (a syntax error,
// a number beyond the range of a double) comes out as one JsonParseError that says where.
#include <cstddef>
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

// The readers that build no document (records, preferences) take the parser's events through
// this one interface, so that the program holds one copy of the parser loop, not one per reader.
using JsonEvents = nlohmann::json_sax<nlohmann::json>;
// Runs the parser over `text`, sending each event to `events`; returns false where a handler did.
bool ParseJsonEvents(std::string_view text, JsonEvents& events);

// "objects[3].position[0]"; "" for the document itself.
std::string JsonPathText(const std::vector<JsonStep>& steps, size_t from = 0);

// At most `max` characters of `text`, with "..." where it was cut.
std::string ShortText(std::string_view text, size_t max = 60);
// A value as JSON, cut to at most `max` characters (never writes out more than that).
std::string ShortDump(const nlohmann::json& value, size_t max = 60);

// The reason a JSON library failure gives, shortened ("number overflow parsing '1e400'").
std::string JsonFailureText(const nlohmann::json::exception& failure, std::string_view lastToken);

}  // namespace platform
