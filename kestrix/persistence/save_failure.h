#pragma once
// How the persistence layer reports failures: an error line in the engine log, then the same
// failure thrown on. The concurrent operations end a failure in their worker thread, where the
// caller cannot see it, so there it is logged once more unless a saver logged it already.
#include <string>

namespace Kestrix::detail {

// Inside a catch block: writes prefix + the failure's message as an error line and rethrows it.
[[noreturn]] void LogAndRethrow(const std::string& prefix);

// Logs `message` as an error line and throws it as std::logic_error.
[[noreturn]] void LogAndThrow(const std::string& message);

// Inside a worker's catch block: ends the failure, with the error line
// "<operation> failed on its worker thread: <message>" when no saver has logged it.
void EndWorkerFailure(const std::string& operation);

}  // namespace Kestrix::detail
