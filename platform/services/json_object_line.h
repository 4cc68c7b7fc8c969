#pragma once
// A one-line JSON object written key by key in the order given (what nlohmann::ordered_json
// writes), with the values in the program's one JSON type: a second JSON type would be a second
// copy of the whole serializer in the web build.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class JsonObjectLine {
public:
    // replaceInvalidUtf8: bytes that are not UTF-8 become U+FFFD; otherwise they throw
    // nlohmann::json::type_error, as dump() does.
    explicit JsonObjectLine(bool replaceInvalidUtf8) : replace_(replaceInvalidUtf8) {}
    JsonObjectLine& Add(std::string_view key, const nlohmann::json& value);
    std::string Text() const { return "{" + members_ + "}"; }

private:
    bool replace_;
    std::string members_;
};

}  // namespace platform
