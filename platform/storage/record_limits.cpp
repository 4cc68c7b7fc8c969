#include "platform/storage/record_limits.h"

#include <string>

#include "platform/storage/field_path.h"
#include "platform/storage/record_fields.h"

namespace platform {
namespace {

class LimitCheck {
public:
    void Record(const void* record, const TypeInfo& type, const FieldPath& path, int depth) {
        for (const FieldInfo* field : SerializedFields(type)) {
            FieldPath fieldPath = path.Field(field->name);
            Value(field->at(record), field->type.get(), fieldPath, depth + 1);
        }
    }

    size_t values() const { return values_; }

private:
    void Value(const void* value, const TypeInfo& type, const FieldPath& path, int depth) {
        if (depth > RecordLimits::kMaxDepth)
            throw SerializationError(path.Prefix() + "nested deeper than " + std::to_string(RecordLimits::kMaxDepth) +
                                     " levels, more than a save file may hold");
        if (++values_ > RecordLimits::kMaxValues)
            throw SerializationError(path.Prefix() + "the record holds more than " +
                                     std::to_string(RecordLimits::kMaxValues) + " values, more than a save file may hold");
        if (type.kind == TypeKind::Record) return Record(value, type, path, depth);
        if (type.kind != TypeKind::Sequence) return;
        void* sequence = const_cast<void*>(value);
        size_t count = type.sequenceSize(value);
        if (count > RecordLimits::kMaxValues - values_)
            throw SerializationError(path.Prefix() + "a list of " + std::to_string(count) +
                                     " entries, more than a save file may hold (" +
                                     std::to_string(RecordLimits::kMaxValues) + " values in all)");
        const TypeInfo& element = type.Element();
        if (element.kind != TypeKind::Record && element.kind != TypeKind::Sequence) {
            if (count > 0 && depth + 1 > RecordLimits::kMaxDepth)
                Value(nullptr, element, path.Index(0), depth + 1);  // throws
            values_ += count;
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            FieldPath itemPath = path.Index(i);
            Value(type.sequenceAt(sequence, i), element, itemPath, depth + 1);
        }
    }

    size_t values_ = 0;
};

}  // namespace

size_t CheckRecordLimits(const void* record, const TypeInfo& type) {
    LimitCheck check;
    check.Record(record, type, FieldPath(), 0);
    return check.values();
}

}  // namespace platform
