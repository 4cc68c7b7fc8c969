// libFuzzer target: the scene, template and asset loader. The input is written as a scene file
// (and as an asset file) into an assets folder of its own and loaded as the game and
// --validate load them: every failure must be a LoadError.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"

namespace {

std::string& Folder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidyfold-fuzz-assets-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(made + "/scenes");
        platform::Application::setAssetsPath(made);
        platform::Log::SetConsole(false);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = Folder();
    std::ofstream(folder + "/scenes/fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        platform::Scene scratch("scenes/fuzz.json");
        platform::LoadSceneFile("scenes/fuzz.json", scratch);
    } catch (const platform::LoadError&) {}
    try {
        platform::Assets::Load("scenes/fuzz.json");  // as a template or an asset object
    } catch (const platform::LoadError&) {}
    platform::Assets::Clear();
    return 0;
}
