#pragma once
// The fields a serializer writes for a record: TypeInfo::AllFields, refused when two of them
// share a name (a field that shadows a base field), since the name is the key in both formats.
#include <vector>

#include "platform/object/type_info.h"
#include "platform/storage/serialization_error.h"

namespace platform {

inline std::vector<const FieldInfo*> SerializedFields(const TypeInfo& record) {
    std::vector<const FieldInfo*> fields = record.AllFields();
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (fields[i]->name == fields[j]->name)
                throw SerializationError("record '" + record.name + "' has two fields named '" +
                                         fields[i]->name + "'");
    return fields;
}

}  // namespace platform
