/*
 * Appends bytes through a POSIX file descriptor held from Open to Close. O_APPEND puts each write
 * at the file's current end, even if another process has extended it.
 */
#include "platform/runtime/appending_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

bool AppendingFile::Open(const std::string& path) {
    // Releases the former descriptor first; if opening then fails, the object stays closed.
    Close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    path_ = path;
    return true;
}

bool AppendingFile::Append(std::string_view bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the loop goes on with the rest. On an error,
        // earlier parts remain in the file.
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool AppendingFile::Close() {
    path_.clear();
    if (fd_ < 0) return true;
    // The descriptor is reset before closing, so a second Close does nothing.
    return ::close(std::exchange(fd_, -1)) == 0;
}

}  // namespace platform
