#include "platform/storage/record_fields.h"

#include <unordered_set>

#include "platform/storage/field_path.h"

namespace platform {
namespace {

void Check(const TypeInfo& type, const FieldPath& path, const char* format, std::unordered_set<const TypeInfo*>& seen) {
    if (!seen.insert(&type).second) return;
    switch (type.kind) {
        case TypeKind::Record:
            for (const FieldInfo* field : SerializedFields(type)) {
                FieldPath fieldPath = path.Field(field->name);
                Check(field->type.get(), fieldPath, format, seen);
            }
            return;
        case TypeKind::Sequence: {
            FieldPath itemPath = path.Index(0);
            Check(type.Element(), itemPath, format, seen);
            return;
        }
        case TypeKind::Ref:
        case TypeKind::Class:
        case TypeKind::Event:
            throw SerializationError(path.Prefix() + "a value of type '" + type.name + "' cannot be stored as " + format);
        default: return;
    }
}

}  // namespace

std::vector<const FieldInfo*> SerializedFields(const TypeInfo& record) {
    std::vector<const FieldInfo*> fields = record.AllFields();
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (fields[i]->name == fields[j]->name)
                throw SerializationError("record '" + record.name + "' has two fields named '" + fields[i]->name + "'");
    return fields;
}

void RequireSerializable(const TypeInfo& record, const char* format) {
    if (record.kind != TypeKind::Record) throw SerializationError("'" + record.name + "' is not a record type");
    std::unordered_set<const TypeInfo*> seen;
    Check(record, FieldPath(), format, seen);
}

}  // namespace platform
