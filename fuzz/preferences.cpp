// libFuzzer target: the preferences store reading prefs.json. The input is the file; the store
// reads it (keeping, dropping or setting aside what it finds), then takes one change.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidyfold-fuzz-prefs-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data());
        platform::Application::setPersistentDataPath(made);
        platform::Log::SetConsole(false);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    std::ofstream(folder + "/prefs.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::Preferences::Reload();
    platform::Preferences::SetInt("Level", platform::Preferences::GetInt("Level") == 1 ? 2 : 1);
    return 0;
}
