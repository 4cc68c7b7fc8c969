#pragma once
// The typed MS-NRBF reader: reads one stream (up to its MessageEnd; any bytes after it are
// ignored) whose root object is a record of the type asked for, and sets that record's fields.
//
// Only the type asked for is built, and inside it only the types its fields declare: the root
// must be a class named as nrbf_names.h names the record, a nested record a class of its field's
// record type, an enum value a class of the enum's name with an integer "value__" (or a bare
// integer) that the enum declares. Anything else fails with SerializationError naming the field. Member values:
//   - integers of any width and sign into integer fields when the value fits (TimeSpan ticks and
//     DateTime raw bits count as Int64 and UInt64); Single/Double into float/double; Boolean into
//     bool; strings into std::string (also Char and Decimal, as their text);
//   - single-dimensional arrays (any lower bound) into std::vector fields, items in index order;
//     arrays of higher rank are refused;
//   - members the record does not have are ignored; fields the stream does not have keep their
//     values; null keeps a nested record's value and reads as "" or an empty list.
// Reading is all or nothing: the whole graph is checked before the first field changes.
// Lengths, counts, nesting and the size of what is built are bounded (nrbf::Limits).
#include <string_view>

#include "platform/object/type_info.h"
#include "platform/storage/nrbf_graph.h"
#include "platform/storage/nrbf_names.h"
#include "platform/storage/serialization_error.h"

namespace platform {

class NrbfReader {
public:
    static void Read(std::string_view bytes, void* record, const TypeInfo& type, const NrbfNames& names = {},
                     const nrbf::Limits& limits = {});
};

template <typename T>
void FromNrbf(std::string_view bytes, T& record, const NrbfNames& names = {}) {
    NrbfReader::Read(bytes, &record, TypeOf<T>(), names);
}

}  // namespace platform
