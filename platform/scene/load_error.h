#pragma once
// A scene, template or asset file that cannot be loaded: names the file, the object and the field.
#include <stdexcept>
#include <string>

namespace platform {

class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string object, std::string field, const std::string& reason)
        : std::runtime_error(Describe(file, object, field, reason)),
          file_(std::move(file)),
          object_(std::move(object)),
          field_(std::move(field)) {}

    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& field() const { return field_; }

private:
    static std::string Describe(const std::string& file, const std::string& object, const std::string& field,
                                const std::string& reason) {
        std::string s = file;
        if (!object.empty()) s += ": object " + object;
        if (!field.empty()) s += ", field '" + field + "'";
        return s + ": " + reason;
    }
    std::string file_, object_, field_;
};

}  // namespace platform
