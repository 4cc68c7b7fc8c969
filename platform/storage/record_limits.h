#pragma once
// The one set of limits on a stored record, the same for every format and checked on both
// sides: a save beyond them fails before anything is written, so that everything saved can be
// read back, and a reader refuses input beyond them before it costs memory or stack.
#include <cstddef>

#include "platform/object/type_info.h"
#include "platform/storage/serialization_error.h"

namespace platform {

struct RecordLimits {
    // Steps from the record to its deepest value: a field, a list item ("a.b[2].c" is 4).
    static constexpr int kMaxDepth = 64;
    // Field values and list items, at every depth.
    static constexpr size_t kMaxValues = size_t{1} << 20;
    // Bytes of a save file.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
};

// Throws SerializationError naming the field when `record` goes beyond RecordLimits' depth or
// number of values.
void CheckRecordLimits(const void* record, const TypeInfo& type);

class FieldPath;

// Counts a record's values against RecordLimits as a writer goes through them, and says where
// it goes beyond them in the words CheckRecordLimits uses.
class RecordLimitCount {
public:
    // A value at `depth` steps from the record.
    void Value(const FieldPath& path, int depth) {
        if (depth > RecordLimits::kMaxDepth) [[unlikely]]
            TooDeep(path);
        if (++values_ > RecordLimits::kMaxValues) [[unlikely]]
            TooMany(path);
    }
    // A list of `count` entries at `path`, before its entries are counted.
    void List(const FieldPath& path, size_t count) const {
        if (count > RecordLimits::kMaxValues - values_) [[unlikely]]
            ListTooLong(path, count);
    }
    // The whole of a list of `count` plain values (not records or lists) at `depth`.
    void PlainValues(const FieldPath& path, size_t count, int depth);

    [[noreturn]] static void TooDeep(const FieldPath& path);
    [[noreturn]] static void TooMany(const FieldPath& path);
    [[noreturn]] static void ListTooLong(const FieldPath& path, size_t count);

private:
    size_t values_ = 0;
};

}  // namespace platform
