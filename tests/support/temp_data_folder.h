/*
 * The object's lifetime is the folder's lifetime: the constructor creates it and redirects the
 * application's data path, and the destructor clears that path and deletes the folder. Because
 * path and editor flag are process-wide, two of these objects should not be alive at once.
 */
#pragma once
// A fresh temporary folder that serves one test as the persistent data path and, on request, as
// the working folder; removed again with everything in it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/application.h"

class TempDataFolder {
public:
    TempDataFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tidyfold-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        platform::Application::setPersistentDataPath(path_);
        platform::Application::setEditor(false);
    }
    ~TempDataFolder() {
        // Empty means EnterAsWorkingFolder was not called; otherwise the process must leave the
        // folder before it is deleted.
        if (!previousWorkingFolder_.empty()) std::filesystem::current_path(previousWorkingFolder_);
        platform::Application::setPersistentDataPath("");
        platform::Application::setEditor(false);
        // The overload with an error code reports failure without throwing, which would end the
        // program inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Call at most once, since a second call would record the temporary folder itself as the place
    // to return to.
    void EnterAsWorkingFolder() {
        previousWorkingFolder_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }

private:
    std::string path_;
    std::string previousWorkingFolder_;
};

inline bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
