#include "platform/runtime/application.h"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {
struct AppState {
    int targetFrameRate = -1;
    bool editor = false;
    bool debugBuild = false;
    std::string dataPath;
    std::string assetsPath;  // empty: not asked for yet
};
AppState& App() {
    static AppState app;
    return app;
}

std::string DefaultDataPath() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "tidyfold").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "tidyfold").string();
    return (fs::temp_directory_path() / "tidyfold").string();
}
// Beside the program: <prefix>/share/tidyfold/assets of an installed one, or the assets link
// that the build puts next to the programs it makes. Else "assets" of the working folder.
std::string DefaultAssetsPath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path folder = program.parent_path();
        for (const fs::path& candidate : {folder / TIDYFOLD_INSTALLED_ASSETS, folder / "assets"})
            if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return "assets";
}
}  // namespace

int Application::targetFrameRate() { return App().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { App().targetFrameRate = fps; }
bool Application::isEditor() { return App().editor; }
void Application::setEditor(bool editor) { App().editor = editor; }
bool Application::isDebugBuild() { return App().debugBuild; }
void Application::setDebugBuild(bool debug) { App().debugBuild = debug; }

const std::string& Application::persistentDataPath() {
    auto& app = App();
    if (app.dataPath.empty()) app.dataPath = DefaultDataPath();
    std::error_code ec;
    std::filesystem::create_directories(app.dataPath, ec);
    return app.dataPath;
}
void Application::setPersistentDataPath(const std::string& path) { App().dataPath = path; }
const std::string& Application::assetsPath() {
    auto& app = App();
    if (app.assetsPath.empty()) app.assetsPath = DefaultAssetsPath();
    return app.assetsPath;
}
void Application::setAssetsPath(const std::string& path) { App().assetsPath = path; }

}  // namespace platform
