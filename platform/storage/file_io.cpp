#include "platform/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

[[noreturn]] void Throw(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw(errno, "cannot write " + path);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

std::optional<std::string> FileIO::Read(const std::string& path, size_t maxBytes) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // no such file
        Throw(errno, "cannot open " + path);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw(errno, "cannot read " + path);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes)
            Throw(EFBIG, path + " is larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

void FileIO::WriteAtomically(const std::string& path, std::string_view bytes) {
    std::string temporary = path + ".tmp.XXXXXX";
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) Throw(errno, "cannot create a temporary file beside " + path);
    temporary = name.data();
    try {
        ::fchmod(fd.get(), 0644);  // mkstemp makes 0600; saves are ordinary user files
        WriteAll(fd.get(), bytes, temporary);
        if (::fsync(fd.get()) != 0) Throw(errno, "cannot flush " + temporary);
        if (::close(fd.release()) != 0) Throw(errno, "cannot close " + temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) Throw(errno, "cannot replace " + path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The rename itself reaches the disk with the folder.
    std::string folder = std::filesystem::path(path).parent_path().string();
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace platform
