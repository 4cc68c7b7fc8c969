/*
 * Walks a record through its type description and throws SerializationError at the first value
 * past the depth or count limit. Record and Value call each other for nested records, Value calls
 * itself for lists, and one RecordLimitCount keeps the total for the whole walk.
 */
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
            // Each field is one step deeper than its record, and so is each item than its list: in
            // "a.b[2].c", a is at 1, b at 2, the item at 3 and c at 4.
            Value(field->at(record), field->type.get(), fieldPath, depth + 1);
        }
    }

private:
    void Value(const void* value, const TypeInfo& type, const FieldPath& path, int depth) {
        count_.Value(path, depth);
        if (type.kind == TypeKind::Record) return Record(value, type, path, depth);
        if (type.kind != TypeKind::Sequence) return;
        void* sequence = const_cast<void*>(value);
        size_t count = type.sequenceSize(value);
        // Must come before the entries are counted: it compares the length with what is left of
        // the total, so an oversized list fails before any entry is visited.
        count_.List(path, count);
        const TypeInfo& element = type.Element();
        if (element.kind != TypeKind::Record && element.kind != TypeKind::Sequence)
            return count_.PlainValues(path, count, depth + 1);
        for (size_t i = 0; i < count; ++i) {
            FieldPath itemPath = path.Index(i);
            Value(type.sequenceAt(sequence, i), element, itemPath, depth + 1);
        }
    }

    RecordLimitCount count_;
};

}  // namespace

// A new LimitCheck for each call starts the total at zero. The record itself is at depth 0 and
// isn't counted.
void CheckRecordLimits(const void* record, const TypeInfo& type) { LimitCheck().Record(record, type, FieldPath(), 0); }

void RecordLimitCount::PlainValues(const FieldPath& path, size_t count, int depth) {
    // An empty list has no entry that could be too deep. Otherwise all entries share one depth, so
    // the first stands for them all.
    if (count > 0 && depth > RecordLimits::kMaxDepth) TooDeep(path.Index(0));
    // Relies on List having accepted the same count just before, which keeps this sum within
    // kMaxValues.
    values_ += count;
}

void RecordLimitCount::TooDeep(const FieldPath& path) {
    throw SerializationError(path.Prefix() + "nested deeper than " + std::to_string(RecordLimits::kMaxDepth) +
                             " levels, more than a save file may hold");
}

void RecordLimitCount::TooMany(const FieldPath& path) {
    throw SerializationError(path.Prefix() + "the record holds more than " + std::to_string(RecordLimits::kMaxValues) +
                             " values, more than a save file may hold");
}

void RecordLimitCount::ListTooLong(const FieldPath& path, size_t count) {
    throw SerializationError(path.Prefix() + "a list of " + std::to_string(count) +
                             " entries, more than a save file may hold (" + std::to_string(RecordLimits::kMaxValues) +
                             " values in all)");
}

}  // namespace platform
