#pragma once
// File work shared by the savers, kept out of their templates.
#include <cstddef>
#include <string>

#include "platform/storage/record_limits.h"

namespace Kestrix::detail {

// The most a save file may hold: a save beyond it fails, a larger data.json is refused when
// read, and of a larger data.bin only this much is read (its stream must end within).
constexpr size_t kMaxSaveFileBytes = platform::RecordLimits::kMaxFileBytes;

// Throws SerializationError when a save of `bytes` bytes would go beyond kMaxSaveFileBytes.
void CheckSaveFileSize(size_t bytes, const char* format);

// The editor path inside the engine's editor, the build path otherwise.
std::string CurrentSavePath(const std::string& editorPath, const std::string& buildPath);
bool SaveFileExists(const std::string& path);
// Removes the file if there is one; a failure is logged ("Couldn't delete <path> due to: ...")
// and thrown on.
void DeleteSaveFile(const std::string& path);
// Creates the folder that will hold the file when it is missing ("Assets/" in a fresh working
// folder); a failure shows when the file is opened.
void CreateSaveFolder(const std::string& path);

}  // namespace Kestrix::detail
