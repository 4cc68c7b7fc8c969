#pragma once
// Whole-file reads and crash-safe whole-file writes, for the engine's stores and save files.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileIO {
public:
    // The file's bytes; nullopt when no file exists at `path` (also when a folder on the path
    // is a file). Throws std::system_error for other failures and for a file over `maxBytes`.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes = size_t{1} << 28);

    // Replaces the file at `path` with `bytes` so that, whatever happens meanwhile (a crash, a
    // kill, a full disk), the path holds either its old contents or all of the new ones: writes a
    // temporary file beside it, flushes it to the disk, renames it over `path` and flushes the
    // folder. Throws std::system_error naming the path; the old file then stays as it was.
    static void WriteAtomically(const std::string& path, std::string_view bytes);
};

}  // namespace platform
