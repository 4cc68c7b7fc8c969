/*
 * Builds the message of a load failure once, when the exception is made, and keeps file, object
 * and field apart for whoever catches it.
 */
#include "platform/scene/load_error.h"

namespace platform {
namespace {

std::string Describe(std::string_view file, std::string_view object, std::string_view field, std::string_view reason) {
    std::string s(file);
    if (!object.empty()) {
        s += ": object ";
        s += object;
    }
    // Empty parts drop out with their punctuation: file "a.json", no object, field "id" and reason
    // "bad" give "a.json, field 'id': bad".
    if (!field.empty()) {
        s += ", field '";
        s += field;
        s += '\'';
    }
    s += ": ";
    s += reason;
    return s;
}

}  // namespace

LoadError::LoadError(std::string_view file, std::string_view object, std::string_view field, std::string_view reason)
    : std::runtime_error(Describe(file, object, field, reason)), file_(file), object_(object), field_(field) {}

void ThrowLoadError(std::string_view file, std::string_view object, std::string_view field, std::string_view reason) {
    throw LoadError(file, object, field, reason);
}

}  // namespace platform
