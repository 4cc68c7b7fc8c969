/*
 * Decides from type descriptions alone, without a record in hand, whether a record type can be
 * serialized, and which fields count. RequireSerializable walks the type recursively through
 * Check, which takes each record's fields from SerializedFields, so repeated field names are found
 * on the same walk. SerializedFields stores its list in the type description, where later calls
 * and other threads find it.
 */
#include "platform/storage/record_fields.h"

#include <memory>
#include <unordered_set>

#include "platform/storage/field_path.h"

namespace platform {
namespace {

void Check(const TypeInfo& type, const FieldPath& path, const char* format, std::unordered_set<const TypeInfo*>& seen) {
    // A type is checked once, where it is first met. This also ends the recursion for a record
    // that holds a list of its own type.
    if (!seen.insert(&type).second) return;
    switch (type.kind) {
        case TypeKind::Record:
            for (const FieldInfo* field : SerializedFields(type)) {
                FieldPath fieldPath = path.Field(field->name);
                Check(field->type.get(), fieldPath, format, seen);
            }
            return;
        case TypeKind::Sequence: {
            // Index 0 stands for every item, since they share one element type; a list that is
            // empty at run time is checked too.
            FieldPath itemPath = path.Index(0);
            Check(type.Element(), itemPath, format, seen);
            return;
        }
        case TypeKind::Ref:
        case TypeKind::AssetRef:
        case TypeKind::Class:
        case TypeKind::Event:
            throw SerializationError(path.Prefix() + "a value of type '" + type.name + "' cannot be stored as " + format);
        default: return;
    }
}

}  // namespace

const std::vector<const FieldInfo*>& SerializedFields(const TypeInfo& record) {
    if (const auto* cached = record.serializedFields.value.load(std::memory_order_acquire)) return *cached;
    auto fields = std::make_unique<std::vector<const FieldInfo*>>(record.AllFields());
    for (size_t i = 0; i < fields->size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if ((*fields)[i]->name == (*fields)[j]->name)
                throw SerializationError("record '" + record.name + "' has two fields named '" + (*fields)[i]->name + "'");
    // When the exchange fails, it puts the other thread's pointer into expected, and the list
    // built here is freed on return. Callers thus share one list, and references already handed
    // out stay valid.
    const std::vector<const FieldInfo*>* expected = nullptr;
    if (record.serializedFields.value.compare_exchange_strong(expected, fields.get(), std::memory_order_acq_rel))
        return *fields.release();  // kept with the type description
    return *expected;              // another thread was first
}

void RequireSerializable(const TypeInfo& record, const char* format) {
    if (record.kind != TypeKind::Record) throw SerializationError("'" + record.name + "' is not a record type");
    std::unordered_set<const TypeInfo*> seen;
    Check(record, FieldPath(), format, seen);
}

}  // namespace platform
