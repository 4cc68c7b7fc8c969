#pragma once
// The web build's files: an in-memory store in place of a file system (FileIO, the log and the
// savers go through it; web_file_io.cpp). The assets are the data file's bytes, kept whole, each
// file a view into them; the data folder's files are the program's own, and each change to a file
// or folder under the watched folder is told to the watcher (web_page_files.cpp keeps them in
// IndexedDB). Paths are absolute ("/data/prefs.json"; a relative one is taken from "/"), with
// "//", "." and ".." read as a file system reads them. The changes return 0 or the errno a file
// system would give: ENOENT for a missing folder, ENOTDIR, EISDIR, ENOTEMPTY, and ENOSPC once
// the written files would hold more than kCapacityBytes together.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class WebFiles {
public:
    static constexpr size_t kCapacityBytes = size_t{256} << 20;

    enum class Kind { Missing, File, Folder };

    // `packed` as the files of `folder` (web/pack_assets.mjs: the index's length, 4 bytes
    // little-endian; a line "path size" for each file; then the files' bytes in that order). The
    // store keeps the bytes; each file is a view into them. Returns what is wrong with them (then
    // none of their files is mounted), or an empty string.
    static std::string MountPacked(const std::string& folder, std::unique_ptr<char[]> packed, size_t size);

    static Kind KindOf(const std::string& path);
    // The file's bytes, valid until it next changes; nullopt when no file is there.
    static std::optional<std::string_view> Read(const std::string& path);
    // A number that changes whenever the file at `path` does (0 for the data file's).
    static int64_t Version(const std::string& path);

    // Creates or replaces the file; its folder must exist.
    static int Write(const std::string& path, std::string bytes);
    // Appends to the file, creating it when missing; its folder must exist.
    static int Append(const std::string& path, std::string_view bytes);
    // Removes the file or empty folder (ENOENT when nothing is there).
    static int Remove(const std::string& path);
    // Removes every file whose path starts with `prefix`.
    static void RemoveFilesStartingWith(const std::string& prefix);
    // Moves the file `from` to `to`, replacing a file there (folders are not moved: ENOTSUP).
    static int Rename(const std::string& from, const std::string& to);
    // Creates the folder and the missing ones above it; false when one of them is a file.
    static bool CreateFolders(const std::string& path);

    // Calls `changed` with the path of each file or folder under `folder` (or the folder itself)
    // that is created, written, renamed or removed, after the change (one watcher: a new one
    // takes the place of the last).
    static void Watch(const std::string& folder, void (*changed)(const std::string& path));
    // As Write and CreateFolders (with the file's folders), without telling the watcher: what is
    // read back from where the changes went. LoadFile gives the new file's `size` bytes to be
    // filled in; nullptr when its folder cannot be made, a folder is in its place or it would not fit.
    static char* LoadFile(const std::string& path, size_t size);
    static bool LoadFolder(const std::string& path);
    // Whether `path` is `folder` or lies in it as written: `folder`, then "/" and parts none of
    // which is empty, "." or "..", at most kMaxPlainPathBytes long in all. What is read back from
    // the browser is taken only so, never normalised into place (a stored "/data/../assets/x"
    // would replace an asset).
    static constexpr size_t kMaxPlainPathBytes = 4096;
    static bool IsPlainPathIn(const std::string& folder, std::string_view path);

    // For tests: forgets every file, folder and the watcher, and the capacity set.
    static void Reset();
    static void SetCapacity(size_t bytes);
};

}  // namespace platform
