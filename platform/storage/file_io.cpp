/*
 * Reads whole files with a size limit and replaces files in one step, on plain POSIX calls. Both
 * forms of reading share ReadUpTo. A save goes through AtomicFile: the constructor clears old
 * leftovers and opens a temporary file in the target's folder, Write and AppendTailOfCurrent fill
 * it, and Commit flushes it and renames it over the target. Until that rename the target is
 * untouched, and the destructor removes a temporary file that was not committed.
 */
#include "platform/storage/file_io.h"

#include "platform/runtime/relative_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Where a path's file name begins (after its last '/'), and its folder as std::filesystem's
// parent_path() gives it: "" for a bare name, the separators themselves for a name at the root.
// Plain string work: the std::filesystem this needed is large code in the web build.
size_t NameStart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}
// "saves/a.json" gives "saves" and "a.json" gives "". For "//a" the loop strips everything, so the
// separators up to the name, "//", are returned instead.
std::string FolderOf(const std::string& path) {
    const size_t name = NameStart(path);
    size_t end = name;
    while (end > 0 && path[end - 1] == '/') --end;
    return path.substr(0, end == 0 ? name : end);
}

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

private:
    int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    // write() may take only part of the bytes; the loop goes on with the rest, and a signal before
    // any were written just repeats the call.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw(errno, "cannot write " + path);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Opens an existing regular file for reading; -1 with errno ENOENT when there is none.
int OpenRegularFile(const std::string& path) {
    // Non-blocking, so that a FIFO in the file's place is refused rather than waited on.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return -1;
        Throw(errno, "cannot open " + path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // close() may change errno, so the cause is kept first.
        int error = errno;
        ::close(fd);
        Throw(error, "cannot examine " + path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (S_ISDIR(info.st_mode)) Throw(EISDIR, "cannot read " + path);
        Throw(EINVAL, path + " is not a regular file");
    }
    return fd;
}

// The limit is checked against the size from fstat and again while reading, since the file can
// grow in between.
std::optional<std::string> ReadUpTo(const std::string& path, size_t maxBytes, bool failWhenLonger) {
    Descriptor fd(OpenRegularFile(path));
    if (fd.get() < 0) return std::nullopt;
    struct stat info {};
    ::fstat(fd.get(), &info);
    if (failWhenLonger && static_cast<uint64_t>(info.st_size) > maxBytes)
        Throw(EFBIG, path + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::string bytes;
    bytes.reserve(std::min(static_cast<size_t>(info.st_size), maxBytes));
    char buffer[65536];
    for (;;) {
        size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        if (want == 0) {
            if (!failWhenLonger) break;
            // With a limit of 100 and a file of 100 bytes, the first read fills the limit and this
            // one returns 0, which ends the loop normally. If it returns a byte, the check below
            // throws.
            want = 1;  // grew since fstat: one more byte tells
        }
        ssize_t n = ::read(fd.get(), buffer, want);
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

std::string TemporaryPrefix(const std::string& path) { return path + ".tmp."; }

// True when `name` (what follows "<file>.tmp.") is a leftover of ours that nobody writes any more.
bool IsAbandoned(std::string_view name) {
    auto dot = name.find('.');
    if (dot == std::string_view::npos) return name.size() == 6;  // "<random>": before process ids
    int pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
    // Ids of 0 or less must not reach kill(), where they stand for groups of processes.
    if (error != std::errc() || end != name.data() + dot || pid <= 0 || name.size() - dot - 1 != 6) return false;
    // Another AtomicFile in this process may still be writing that file.
    if (pid == ::getpid()) return false;
    // Signal 0 only asks whether the process exists. ESRCH alone means it is gone; EPERM means it
    // runs under another user, so its file stays.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::optional<std::string> FileIO::Read(const std::string& path, size_t maxBytes) { return ReadUpTo(path, maxBytes, true); }

std::optional<std::string> FileIO::ReadPrefix(const std::string& path, size_t maxBytes) {
    return ReadUpTo(path, maxBytes, false);
}

void FileIO::WriteAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.Write(bytes);
    file.Commit();
}

void FileIO::RemoveLeftovers(const std::string& path) {
    const std::string parent = FolderOf(path);
    const std::string folder = parent.empty() ? "." : parent;
    const std::string prefix = path.substr(NameStart(path)) + ".tmp.";
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        // The size test comes before substr so that something is left to examine after the prefix.
        if (name.size() > prefix.size() && name.starts_with(prefix) && IsAbandoned(name.substr(prefix.size())))
            ::unlink((folder + (folder.back() == '/' ? "" : "/") + std::string(name)).c_str());
    }
    ::closedir(listing);
}

bool FileIO::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool FileIO::IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileIO::NameTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::optional<FileIO::Stamp> FileIO::StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return Stamp{info.st_mtim.tv_sec, info.st_mtim.tv_nsec, static_cast<int64_t>(info.st_size)};
}

bool FileIO::Rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool FileIO::Remove(const std::string& path) {
    if (std::remove(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    Throw(errno, "cannot remove " + path);
}

// The platform:: is needed: without it the name would find this method and call itself forever.
void FileIO::CreateFolders(const std::string& path) { platform::CreateFolders(path); }

// The temporary file lies in the target's own folder because rename() cannot move a file between
// file systems.
AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    FileIO::RemoveLeftovers(path_);
    std::string pattern = TemporaryPrefix(path_) + std::to_string(::getpid()) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkostemp needs a terminated, writable buffer, as it puts the chosen name over the X's.
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) Throw(errno, "cannot create a temporary file beside " + path_);
    // Set only after the file exists, so the name always refers to a file that this object
    // created.
    temporary_ = name.data();
    ::fchmod(fd_, 0644);  // mkstemp makes 0600; saves are ordinary user files
}

// After a successful Commit both members are empty and nothing happens here. After a failed one
// the descriptor may already be closed, but the temporary file is still removed.
AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::Write(std::string_view bytes) { WriteAll(fd_, bytes, temporary_); }

// Reads the old contents, so it must come before Commit, and the tail lands after whatever was
// written so far. With an offset at or past the end the first pread returns 0 and nothing is
// added.
void AtomicFile::AppendTailOfCurrent(size_t offset) {
    Descriptor current(OpenRegularFile(path_));
    if (current.get() < 0) return;
    char buffer[65536];
    for (off_t at = static_cast<off_t>(offset);;) {
        ssize_t n = ::pread(current.get(), buffer, sizeof buffer, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw(errno, "cannot read " + path_);
        }
        if (n == 0) return;
        WriteAll(fd_, std::string_view(buffer, static_cast<size_t>(n)), temporary_);
        at += n;
    }
}

void AtomicFile::Commit() {
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    if (::fsync(fd_) != 0) Throw(errno, "cannot flush " + temporary_);
    // Given up before close(), so that the destructor does not close the same number again, even
    // when close() reports an error.
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) Throw(errno, "cannot close " + temporary_);
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) Throw(errno, "cannot replace " + path_);
    // The temporary name no longer exists; clearing it keeps the destructor from unlinking a file
    // that later takes that name.
    temporary_.clear();
    // The rename itself reaches the disk with the folder.
    const std::string folder = FolderOf(path_);
    // The new file is already in place here, so a folder that cannot be opened or flushed does not
    // make the save fail.
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

HeldFile::HeldFile(const std::string& path) {
    // Without O_CREAT a missing file is an error, and asking for read and write finds missing
    // permissions at once.
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) Throw(errno, "cannot open " + path);
}

HeldFile::~HeldFile() { ::close(fd_); }

}  // namespace platform
