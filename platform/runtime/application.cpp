#include "platform/runtime/application.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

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

// `folder`/`name` as std::filesystem joins a relative name: one separator between them.
std::string Joined(const std::string& folder, const char* name) {
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Joined(xdg, "tidyfold");
    if (const char* home = std::getenv("HOME"); home && *home) return Joined(home, ".local/share/tidyfold");
    return (std::filesystem::temp_directory_path() / "tidyfold").string();
}
// Beside the program: <prefix>/share/tidyfold/assets of an installed one, or the assets link
// that the build puts next to the programs it makes. Else "assets" of the working folder.
// Plain POSIX calls (readlink, stat, realpath) rather than std::filesystem's, whose canonical
// forms are large. The web build has no program file to look beside: it is always "assets".
std::string DefaultAssetsPath() {
#ifdef __EMSCRIPTEN__
    return "assets";
#else
    namespace fs = std::filesystem;
    char program[4096];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program);
    if (length > 0 && static_cast<size_t>(length) < sizeof program) {
        const fs::path folder = fs::path(std::string(program, static_cast<size_t>(length))).parent_path();
        for (const fs::path& candidate : {folder / TIDYFOLD_INSTALLED_ASSETS, folder / "assets"}) {
            struct stat info {};
            if (::stat(candidate.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
            char resolved[PATH_MAX];
            return ::realpath(candidate.c_str(), resolved) ? std::string(resolved) : std::string();
        }
    }
    return "assets";
#endif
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
