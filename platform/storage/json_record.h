#pragma once
// The JSON serializer of plain records, as the engine's save files and settings assets use it.
//
// A record is written as one compact JSON object (no indentation, no line breaks, UTF-8 without a
// byte-order mark) whose members are the record's reflected public fields (TypeInfo::AllFields:
// base fields first, then the record's own, in declared order), named after the fields:
//   bool -> true/false; integers -> JSON integers; float/double -> the shortest decimal that reads
//   back to the same value; std::string -> string; enum -> its integer value; nested record ->
//   object; std::vector<T> -> array.
// Writing fails with SerializationError for a value JSON cannot hold (NaN, infinity) and for
// fields that are not plain values (engine references, events).
//
// Reading takes a JSON object and sets the fields whose names it holds; a missing member keeps
// the field's current value, and unknown members are ignored. The elements of a list start from
// default-constructed values. Malformed text, a member of the wrong type, an integer out of its
// field's range or an enum value that is not declared throws SerializationError naming the field
// ("field 'items[1].count': expected an integer, found string"); so does a number beyond the
// range of a double and input beyond RecordLimits (nesting, values), counted while reading:
// nothing but the record is built, members it does not have are skipped as they pass. Reading is
// all or nothing: the whole text is checked before the first field changes. Writing refuses a
// record beyond RecordLimits as CheckRecordLimits does (counting as it writes).
#include <string>
#include <string_view>

#include "platform/object/type_info.h"
#include "platform/storage/serialization_error.h"

namespace platform {

class JsonRecord {
public:
    // `type` must describe a record (TypeKind::Record) and `record` point to one of that type.
    static std::string Write(const void* record, const TypeInfo& type);
    static void Read(std::string_view text, void* record, const TypeInfo& type);
};

template <typename T>
std::string ToJson(const T& record) {
    return JsonRecord::Write(&record, TypeOf<T>());
}

template <typename T>
void FromJson(std::string_view text, T& record) {
    JsonRecord::Read(text, &record, TypeOf<T>());
}

}  // namespace platform
