#include "platform/object/ref.h"

#include <cstdlib>
#include <string>

#include "platform/runtime/log.h"

namespace platform {

void DeadRefAbort(const char* typeName) {
    Log::Error(std::string("dereferenced a null or destroyed ") + typeName + " reference");
    std::abort();
}

}  // namespace platform
