#pragma once
// File work shared by the savers, kept out of their templates.
#include <cstddef>
#include <string>

namespace Kestrix::detail {

// Save files larger than this are refused when read.
constexpr size_t kMaxSaveFileBytes = size_t{64} << 20;

// The editor path inside the engine's editor, the build path otherwise.
std::string CurrentSavePath(const std::string& editorPath, const std::string& buildPath);
bool SaveFileExists(const std::string& path);
// Removes the file if there is one.
void DeleteSaveFile(const std::string& path);
// Creates the folder that will hold the file when it is missing ("Assets/" in a fresh working
// folder); a failure shows when the file is opened.
void CreateSaveFolder(const std::string& path);

}  // namespace Kestrix::detail
