/*
 * Logs the exception being handled and passes it on, remembering for each thread which one was
 * logged last so that the end of a worker can avoid a second line.
 */
#include "kestrix/persistence/save_failure.h"

#include <exception>
#include <stdexcept>

#include "platform/runtime/log.h"

namespace Kestrix::detail {
namespace {

// The failure this thread logged last, so that a worker does not log it twice.
thread_local std::exception_ptr loggedFailure;

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

void LogAndRethrow(const std::string& prefix) {
    std::exception_ptr failure = std::current_exception();
    platform::Log::Error(prefix + MessageOf(failure));
    loggedFailure = failure;
    // A bare throw keeps the exception's own type; with no exception being handled it would end
    // the program.
    throw;
}

void LogAndThrow(const std::string& message) {
    try {
        // Thrown and caught on the spot, because LogAndRethrow needs a current exception.
        throw std::logic_error(message);
    } catch (...) {
        LogAndRethrow("");
    }
}

void EndWorkerFailure(const std::string& operation) {
    std::exception_ptr failure = std::current_exception();
    // Compares the exception object, not its text.
    if (failure != loggedFailure) platform::Log::Error(operation + " failed on its worker thread: " + MessageOf(failure));
    loggedFailure = nullptr;
}

}  // namespace Kestrix::detail
