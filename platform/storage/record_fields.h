#pragma once
// What the record serializers (JSON, MS-NRBF) accept of a record type.
#include <vector>

#include "platform/object/type_info.h"
#include "platform/storage/serialization_error.h"

namespace platform {

// The fields a serializer writes for a record: TypeInfo::AllFields, refused when two of them
// share a name (a field that shadows a base field), since the name is the key in both formats.
// Worked out once per type (kept with it for the whole run).
const std::vector<const FieldInfo*>& SerializedFields(const TypeInfo& record);

// Throws SerializationError naming the field when `record` is not a record type or holds,
// at any depth, a field that is not a plain value (an engine reference, an event) or two fields
// of one name. `format` names the format in the message ("JSON").
void RequireSerializable(const TypeInfo& record, const char* format);

}  // namespace platform
