/*
 * Reports a failed Ref dereference and ends the program, saying "object" when the key yields no
 * TypeInfo.
 */
#include "platform/object/ref.h"

#include <cstdlib>
#include <string>

#include "platform/object/type_info.h"
#include "platform/runtime/log.h"

namespace platform {

void DeadRefAbort(TypeKey type) {
    const TypeInfo* t = type.type();
    Log::Error("dereferenced a null or destroyed " + (t ? t->name : std::string("object")) + " reference");
    std::abort();
}

}  // namespace platform
