#include "kestrix/persistence/save_file.h"

#include <filesystem>

#include "kestrix/persistence/save_failure.h"
#include "platform/runtime/application.h"

namespace Kestrix::detail {

std::string CurrentSavePath(const std::string& editorPath, const std::string& buildPath) {
    return platform::Application::isEditor() ? editorPath : buildPath;
}

bool SaveFileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void DeleteSaveFile(const std::string& path) {
    try {
        if (SaveFileExists(path)) std::filesystem::remove(path);
    } catch (...) {
        LogAndRethrow("Couldn't delete " + path + " due to: ");
    }
}

void CheckSaveFileSize(size_t bytes, const char* format) {
    if (bytes > kMaxSaveFileBytes)
        throw platform::SerializationError("the record takes " + std::to_string(bytes) + " bytes in " + format +
                                           ", more than the " + std::to_string(kMaxSaveFileBytes >> 20) +
                                           " MiB a save file may hold");
}

void CreateSaveFolder(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
}

}  // namespace Kestrix::detail
