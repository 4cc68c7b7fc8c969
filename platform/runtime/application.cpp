#include "platform/runtime/application.h"

#include "platform/runtime/relative_path.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {
struct AppState {
    ApplicationIdentity identity;
    bool dataPathFound = false;    // dataPath was found from the identity, not set
    bool assetsPathFound = false;  // the same for assetsPath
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

#ifndef __EMSCRIPTEN__
// The temporary folder as std::filesystem::temp_directory_path() finds it: $TMPDIR, $TMP, $TEMP
// or $TEMPDIR, else /tmp; one that is not a folder is an error.
std::string TemporaryFolder() {
    std::string folder = "/tmp";
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        if (const char* value = std::getenv(name); value && *value) {
            folder = value;
            break;
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        throw std::system_error(errno, std::generic_category(), "the temporary folder " + folder);
    if (!S_ISDIR(info.st_mode)) throw std::system_error(ENOTDIR, std::generic_category(), "the temporary folder " + folder);
    return folder;
}
#endif

std::string DefaultDataPath([[maybe_unused]] const std::string& folder) {
#ifdef __EMSCRIPTEN__
    return "/data";  // the page's data folder, kept in IndexedDB (WebBackend::Options)
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return JoinPath(xdg, folder);
    if (const char* home = std::getenv("HOME"); home && *home) return JoinPath(JoinPath(home, ".local/share"), folder);
    return JoinPath(TemporaryFolder(), folder);
#endif
}
// Beside the program: <prefix>/share/<assets folder> of an installed one (TIDYFOLD_INSTALLED_DATA
// is the path from the programs' folder to <prefix>/share), or the assets link that the build
// puts next to the programs it makes. Else "assets" of the working folder.
// Plain POSIX calls (readlink, stat, realpath) rather than std::filesystem's, which is large code
// in the web build. The web build has no program file to look beside: it is always "assets".
std::string DefaultAssetsPath([[maybe_unused]] const std::string& installedFolder) {
#ifdef __EMSCRIPTEN__
    return "assets";
#else
    char program[4096];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program);
    if (length > 0 && static_cast<size_t>(length) < sizeof program) {
        const std::string path(program, static_cast<size_t>(length));  // absolute
        const size_t slash = path.rfind('/');
        const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        for (const std::string& candidate :
             {JoinPath(JoinPath(folder, TIDYFOLD_INSTALLED_DATA), installedFolder), JoinPath(folder, "assets")}) {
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

const ApplicationIdentity& Application::identity() { return App().identity; }
void Application::setIdentity(const ApplicationIdentity& identity) {
    // The folders are names under a parent folder, never a way out of it.
    for (const std::string* folder : {&identity.dataFolder, &identity.assetsFolder})
        if (!StaysInside(*folder))
            throw std::invalid_argument("the application's folder '" + *folder + "' of '" + identity.name +
                                        "' must be a relative path without '..'");
    auto& app = App();
    app.identity = identity;
    if (app.dataPathFound) app.dataPath.clear();
    if (app.assetsPathFound) app.assetsPath.clear();
}

int Application::targetFrameRate() { return App().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { App().targetFrameRate = fps; }
bool Application::isEditor() { return App().editor; }
void Application::setEditor(bool editor) { App().editor = editor; }
bool Application::isDebugBuild() { return App().debugBuild; }
void Application::setDebugBuild(bool debug) { App().debugBuild = debug; }

const std::string& Application::persistentDataPath() {
    auto& app = App();
    if (app.dataPath.empty()) {
        app.dataPath = DefaultDataPath(app.identity.dataFolder);
        app.dataPathFound = true;
    }
    CreateFolders(app.dataPath);
    return app.dataPath;
}
void Application::setPersistentDataPath(const std::string& path) {
    App().dataPath = path;
    App().dataPathFound = false;
}
const std::string& Application::assetsPath() {
    auto& app = App();
    if (app.assetsPath.empty()) {
        app.assetsPath = DefaultAssetsPath(app.identity.assetsFolder);
        app.assetsPathFound = true;
    }
    return app.assetsPath;
}
void Application::setAssetsPath(const std::string& path) {
    App().assetsPath = path;
    App().assetsPathFound = false;
}

}  // namespace platform
