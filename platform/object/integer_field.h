#pragma once
// Integer fields of every reflected width (TypeKind::Int8 ... UInt64) through one piece of code:
// the readers of scene files and of records check a value against the field's range and store
// it here, rather than in a copy of the same code per integer type.
#include <cstdint>

#include "platform/object/type_info.h"

namespace platform {

// Whether `value` fits the integer field of `kind`; when it does and `address` is not null, it
// is stored there. `kind` must be one of the integer kinds.
bool StoreInteger(TypeKind kind, void* address, int64_t value);
bool StoreInteger(TypeKind kind, void* address, uint64_t value);
// The same for a whole number held as a double (a number written 3.0 or 1e3).
bool StoreInteger(TypeKind kind, void* address, double wholeNumber);

}  // namespace platform
