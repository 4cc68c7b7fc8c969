#pragma once
// The failure of the record serializers (JSON and MS-NRBF): malformed input, a value that does
// not fit its field, or a record that cannot be written. The message names the field.
#include <stdexcept>
#include <string>

namespace platform {

class SerializationError : public std::runtime_error {
public:
    explicit SerializationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
