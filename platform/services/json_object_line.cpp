/*
 * Builds the object's inside as text, one member per Add; Text() puts the braces around it.
 */
#include "platform/services/json_object_line.h"

#include <nlohmann/json.hpp>

namespace platform {

// Keys are not compared: adding one twice writes it twice.
JsonObjectLine& JsonObjectLine::Add(std::string_view key, const nlohmann::json& value) {
    const auto handler = replace_ ? nlohmann::json::error_handler_t::replace : nlohmann::json::error_handler_t::strict;
    if (!members_.empty()) members_ += ',';
    members_ += nlohmann::json(std::string(key)).dump(-1, ' ', false, handler);
    members_ += ':';
    members_ += value.dump(-1, ' ', false, handler);
    return *this;
}

}  // namespace platform
