#pragma once
// A scene, template or asset file that cannot be loaded: names the file, the object and the field.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class LoadError : public std::runtime_error {
public:
    // Out of line and taking views: a throw site passes its texts as they are, with no strings
    // of its own to build and destroy.
    LoadError(std::string_view file, std::string_view object, std::string_view field, std::string_view reason);

    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& field() const { return field_; }

private:
    std::string file_, object_, field_;
};

// Throws a LoadError: a throw site calls this rather than allocating and building the exception
// in place (the loaders have dozens of them, each of which would carry that code).
[[noreturn]] void ThrowLoadError(std::string_view file, std::string_view object, std::string_view field,
                                 std::string_view reason);

}  // namespace platform
