/*
 * Picks the save path and does the checks and folder work around a save file, leaving the reading
 * and writing of its contents to the savers.
 */
#include "kestrix/persistence/save_file.h"

#include "kestrix/persistence/save_failure.h"
#include "platform/runtime/application.h"
#include "platform/storage/file_io.h"

namespace Kestrix::detail {

std::string CurrentSavePath(const std::string& editorPath, const std::string& buildPath) {
    return platform::Application::isEditor() ? editorPath : buildPath;
}

bool SaveFileExists(const std::string& path) { return platform::FileIO::Exists(path); }

void DeleteSaveFile(const std::string& path) {
    try {
        if (SaveFileExists(path)) platform::FileIO::Remove(path);
    } catch (...) {
        LogAndRethrow("Couldn't delete " + path + " due to: ");
    }
}

void CheckSaveFileSize(size_t bytes, const char* format) {
    // A size equal to the limit passes. The shift by 20 turns bytes into whole MiB for the
    // message: 1048576 becomes 1.
    if (bytes > kMaxSaveFileBytes)
        throw platform::SerializationError("the record takes " + std::to_string(bytes) + " bytes in " + format +
                                           ", more than the " + std::to_string(kMaxSaveFileBytes >> 20) +
                                           " MiB a save file may hold");
}

void CreateSaveFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "Assets/data.json" gives "Assets"; a bare file name or a file directly under the root has no
    // folder to create.
    if (slash != std::string::npos && slash > 0) platform::FileIO::CreateFolders(path.substr(0, slash));
}

}  // namespace Kestrix::detail
