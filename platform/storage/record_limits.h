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
// Returns the number of values the record holds (a writer sizes its output by it).
size_t CheckRecordLimits(const void* record, const TypeInfo& type);

}  // namespace platform
