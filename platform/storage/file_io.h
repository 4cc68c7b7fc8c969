#pragma once
// Whole-file reads and crash-safe whole-file writes, for the engine's stores and save files, and
// the few questions about files and folders they need (plain POSIX calls: std::filesystem is
// large code in the web build). The web build has no file system: there, file_io.cpp gives way to
// platform/backend/web/web_file_io.cpp, the same calls on an in-memory store.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileIO {
public:
    // The file's bytes; nullopt when no file exists at `path` (also when a folder on the path
    // is a file). Throws std::system_error for other failures, for anything but a regular file
    // (a folder, a FIFO: never waits for a writer) and for a file over `maxBytes`.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes = size_t{1} << 28);
    // As Read, but a longer file gives its first `maxBytes` bytes.
    static std::optional<std::string> ReadPrefix(const std::string& path, size_t maxBytes);

    // Replaces the file at `path` with `bytes` so that, whatever happens meanwhile (a crash, a
    // kill, a full disk), the path holds either its old contents or all of the new ones (see
    // AtomicFile). Throws std::system_error naming the path; the old file then stays as it was.
    static void WriteAtomically(const std::string& path, std::string_view bytes);

    // Removes the temporary files that saves of `path` killed before their end left beside it
    // ("<path>.tmp.<process>.<random>" of processes that are gone, and the older
    // "<path>.tmp.<random>"). Failures are ignored: the next save tries again.
    static void RemoveLeftovers(const std::string& path);

    // What lies at `path` (links followed); a path that cannot be examined holds nothing.
    static bool Exists(const std::string& path);
    static bool IsRegularFile(const std::string& path);
    // Whether anything has the name `path`, even a link to nothing (links not followed).
    static bool NameTaken(const std::string& path);
    // When the file at `path` was last written, and its size (links followed); nullopt when
    // nothing is there.
    struct Stamp {
        int64_t seconds = 0, nanoseconds = 0, size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> StampOf(const std::string& path);
    // Moves the file at `from` to `to`, replacing what is there; false, with errno set, when it cannot.
    static bool Rename(const std::string& from, const std::string& to);
    // Removes the file (or empty folder) at `path`; false when there was none. Throws
    // std::system_error naming the path for other failures (a folder that is not empty).
    static bool Remove(const std::string& path);
    // Creates the folder `path` and the missing folders above it. Failures are ignored: what is
    // then written into it reports them.
    static void CreateFolders(const std::string& path);
};

// A new version of one file, written beside it into a temporary file of this process and put in
// its place by Commit(): the file is created or replaced in one step, so that the path holds the
// old contents or the new ones, never a part (the file is not created before its contents are
// complete). Destroyed without Commit() it removes its temporary file.
class AtomicFile {
public:
    // Removes our leftovers and creates the temporary file; throws std::system_error.
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::string_view bytes);
    // Appends what the current file at the path holds beyond `offset` (nothing when there is no
    // file or it is shorter), copied in blocks.
    void AppendTailOfCurrent(size_t offset);
    // Flushes the new contents to the disk, renames them over the path and flushes the folder.
    void Commit();

private:
    std::string path_;
#ifdef __EMSCRIPTEN__
    std::string contents_;  // the new contents, kept in memory until Commit()
#else
    std::string temporary_;
    int fd_ = -1;
#endif
};

// An existing file held open for reading and writing for the length of an operation (a save:
// a file that cannot be opened so stops it before anything is written). Throws
// std::system_error "cannot open <path>".
class HeldFile {
public:
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
#ifndef __EMSCRIPTEN__
    int fd_ = -1;
#endif
};

}  // namespace platform
