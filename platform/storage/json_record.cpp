#include "platform/storage/json_record.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/storage/field_path.h"
#include "platform/storage/record_fields.h"

namespace platform {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Bounds the recursion through self-containing records (a record holding a list of itself).
constexpr int kMaxDepth = 128;

[[noreturn]] void Fail(const FieldPath& path, const std::string& what) {
    throw SerializationError(path.Prefix() + what);
}

void CheckDepth(int depth, const FieldPath& path) {
    if (depth > kMaxDepth) Fail(path, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

// ---- writing ----

// The shortest decimal that reads back to the same float, carried as the double of that decimal
// so that the text shows 0.1 rather than 0.10000000149011612.
double FloatAsShortestDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

template <typename T>
T Get(const void* p) {
    return *static_cast<const T*>(p);
}

ordered_json WriteValue(const void* value, const TypeInfo& type, const FieldPath& path, int depth);

ordered_json WriteRecord(const void* record, const TypeInfo& type, const FieldPath& path, int depth) {
    CheckDepth(depth, path);
    ordered_json object = ordered_json::object();
    for (const FieldInfo* field : SerializedFields(type)) {
        FieldPath fieldPath = path.Field(field->name);
        object[field->name] = WriteValue(field->at(record), field->type.get(), fieldPath, depth + 1);
    }
    return object;
}

ordered_json WriteValue(const void* value, const TypeInfo& type, const FieldPath& path, int depth) {
    switch (type.kind) {
        case TypeKind::Bool: return Get<bool>(value);
        case TypeKind::Int8: return Get<int8_t>(value);
        case TypeKind::UInt8: return Get<uint8_t>(value);
        case TypeKind::Int16: return Get<int16_t>(value);
        case TypeKind::UInt16: return Get<uint16_t>(value);
        case TypeKind::Int32: return Get<int32_t>(value);
        case TypeKind::UInt32: return Get<uint32_t>(value);
        case TypeKind::Int64: return Get<int64_t>(value);
        case TypeKind::UInt64: return Get<uint64_t>(value);
        case TypeKind::Float: {
            float f = Get<float>(value);
            if (!std::isfinite(f)) Fail(path, "JSON cannot hold the value " + std::to_string(f));
            return FloatAsShortestDouble(f);
        }
        case TypeKind::Double: {
            double d = Get<double>(value);
            if (!std::isfinite(d)) Fail(path, "JSON cannot hold the value " + std::to_string(d));
            return d;
        }
        case TypeKind::String: return Get<std::string>(value);
        case TypeKind::Enum: return type.getEnum(value);
        case TypeKind::Record: return WriteRecord(value, type, path, depth);
        case TypeKind::Sequence: {
            CheckDepth(depth, path);
            ordered_json array = ordered_json::array();
            const TypeInfo& element = type.Element();
            void* sequence = const_cast<void*>(value);
            size_t count = type.sequenceSize(value);
            for (size_t i = 0; i < count; ++i) {
                FieldPath itemPath = path.Index(i);
                array.push_back(WriteValue(type.sequenceAt(sequence, i), element, itemPath, depth + 1));
            }
            return array;
        }
        case TypeKind::Ref:
        case TypeKind::Class:
        case TypeKind::Event: break;
    }
    Fail(path, "a value of type '" + type.name + "' cannot be written as JSON");
}

// ---- reading ----
// Every Read* function checks `j` against the type and, when `target` is not null, stores it.
// The first pass runs with a null target over the whole document, the second stores.

std::string Found(const json& j) { return std::string("found ") + j.type_name(); }

template <typename I>
void ReadInteger(const json& j, void* target, const FieldPath& path) {
    bool fits = false;
    I result{};
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        fits = std::in_range<I>(u);
        result = static_cast<I>(u);
    } else if (j.is_number_integer()) {
        int64_t s = j.get<int64_t>();
        fits = std::in_range<I>(s);
        result = static_cast<I>(s);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != std::trunc(d)) Fail(path, "expected an integer, found " + j.dump());
        // Both bounds as doubles: the lowest value is exact, the highest + 1 is a power of two.
        double low = static_cast<double>(std::numeric_limits<I>::lowest());
        double highPlusOne = 2.0 * static_cast<double>(std::numeric_limits<I>::max() / 2 + 1);
        fits = d >= low && d < highPlusOne;
        if (fits) result = static_cast<I>(d);
    } else {
        Fail(path, "expected an integer, " + Found(j));
    }
    if (!fits) Fail(path, j.dump() + " is out of range for " + TypeOf<I>().name);
    if (target) *static_cast<I*>(target) = result;
}

template <typename F>
void ReadFloat(const json& j, void* target, const FieldPath& path) {
    if (!j.is_number()) Fail(path, "expected a number, " + Found(j));
    double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
        Fail(path, j.dump() + " is out of range for " + TypeOf<F>().name);
    if (target) *static_cast<F*>(target) = static_cast<F>(d);
}

void ReadValue(const json& j, void* target, const TypeInfo& type, const FieldPath& path, int depth);

void ReadRecord(const json& j, void* target, const TypeInfo& type, const FieldPath& path, int depth) {
    CheckDepth(depth, path);
    if (!j.is_object()) Fail(path, "expected an object for '" + type.name + "', " + Found(j));
    for (const FieldInfo* field : SerializedFields(type)) {
        auto member = j.find(field->name);
        if (member == j.end()) continue;
        FieldPath fieldPath = path.Field(field->name);
        ReadValue(*member, target ? field->at(target) : nullptr, field->type.get(), fieldPath, depth + 1);
    }
}

void ReadValue(const json& j, void* target, const TypeInfo& type, const FieldPath& path, int depth) {
    switch (type.kind) {
        case TypeKind::Bool:
            if (!j.is_boolean()) Fail(path, "expected true or false, " + Found(j));
            if (target) *static_cast<bool*>(target) = j.get<bool>();
            return;
        case TypeKind::Int8: return ReadInteger<int8_t>(j, target, path);
        case TypeKind::UInt8: return ReadInteger<uint8_t>(j, target, path);
        case TypeKind::Int16: return ReadInteger<int16_t>(j, target, path);
        case TypeKind::UInt16: return ReadInteger<uint16_t>(j, target, path);
        case TypeKind::Int32: return ReadInteger<int32_t>(j, target, path);
        case TypeKind::UInt32: return ReadInteger<uint32_t>(j, target, path);
        case TypeKind::Int64: return ReadInteger<int64_t>(j, target, path);
        case TypeKind::UInt64: return ReadInteger<uint64_t>(j, target, path);
        case TypeKind::Float: return ReadFloat<float>(j, target, path);
        case TypeKind::Double: return ReadFloat<double>(j, target, path);
        case TypeKind::String:
            if (!j.is_string()) Fail(path, "expected a string, " + Found(j));
            if (target) *static_cast<std::string*>(target) = j.get<std::string>();
            return;
        case TypeKind::Enum: {
            int64_t value = 0;
            ReadInteger<int64_t>(j, &value, path);
            bool declared = false;
            for (auto& [name, v] : type.enumerators) declared = declared || v == value;
            if (!declared) Fail(path, std::to_string(value) + " is not a value of '" + type.name + "'");
            if (target) type.setEnum(target, value);
            return;
        }
        case TypeKind::Record: return ReadRecord(j, target, type, path, depth);
        case TypeKind::Sequence: {
            CheckDepth(depth, path);
            if (!j.is_array()) Fail(path, "expected an array, " + Found(j));
            const TypeInfo& element = type.Element();
            if (target) {
                type.sequenceResize(target, 0);  // elements start from default values
                type.sequenceResize(target, j.size());
            }
            for (size_t i = 0; i < j.size(); ++i) {
                FieldPath itemPath = path.Index(i);
                ReadValue(j[i], target ? type.sequenceAt(target, i) : nullptr, element, itemPath, depth + 1);
            }
            return;
        }
        case TypeKind::Ref:
        case TypeKind::Class:
        case TypeKind::Event: break;
    }
    Fail(path, "a value of type '" + type.name + "' cannot be read from JSON");
}

}  // namespace

std::string JsonRecord::Write(const void* record, const TypeInfo& type) {
    RequireSerializable(type, "JSON");
    ordered_json document = WriteRecord(record, type, FieldPath(), 0);
    try {
        return document.dump();
    } catch (const json::exception& e) {
        // The only failure of dump() at its default settings: a string that is not UTF-8.
        throw SerializationError(std::string("a string field is not valid UTF-8 (") + e.what() + ")");
    }
}

void JsonRecord::Read(std::string_view text, void* record, const TypeInfo& type) {
    RequireSerializable(type, "JSON");
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        throw SerializationError(std::string("malformed JSON: ") + e.what());
    }
    if (!document.is_object())
        throw SerializationError("expected a JSON object for record '" + type.name + "', " + Found(document));
    ReadRecord(document, nullptr, type, FieldPath(), 0);
    ReadRecord(document, record, type, FieldPath(), 0);
}

}  // namespace platform
