#include "platform/runtime/time.h"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {
struct Clock {
    float time = 0, delta = 0, unscaledDelta = 0, unscaledTime = 0, scale = 1;
    int frame = 0;
};
Clock clock_;

struct AppState {
    int targetFrameRate = -1;
    bool editor = false;
    std::string dataPath;
    std::string assetsPath = TIDYFOLD_ASSETS_DIR;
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
}  // namespace

float Time::time() { return clock_.time; }
float Time::deltaTime() { return clock_.delta; }
float Time::unscaledDeltaTime() { return clock_.unscaledDelta; }
float Time::unscaledTime() { return clock_.unscaledTime; }
float Time::timeScale() { return clock_.scale; }
void Time::setTimeScale(float scale) { clock_.scale = scale > 0 ? scale : 0; }
int Time::frameCount() { return clock_.frame; }

void Time::BeginFrame(float unscaledDelta) {
    clock_.unscaledDelta = unscaledDelta;
    clock_.unscaledTime += unscaledDelta;
    clock_.delta = unscaledDelta * clock_.scale;
    clock_.time += clock_.delta;
    ++clock_.frame;
}

void Time::Reset() { clock_ = Clock{}; }

int Application::targetFrameRate() { return App().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { App().targetFrameRate = fps; }
bool Application::isEditor() { return App().editor; }
void Application::setEditor(bool editor) { App().editor = editor; }

const std::string& Application::persistentDataPath() {
    auto& app = App();
    if (app.dataPath.empty()) app.dataPath = DefaultDataPath();
    std::error_code ec;
    std::filesystem::create_directories(app.dataPath, ec);
    return app.dataPath;
}
void Application::setPersistentDataPath(const std::string& path) { App().dataPath = path; }
const std::string& Application::assetsPath() { return App().assetsPath; }
void Application::setAssetsPath(const std::string& path) { App().assetsPath = path; }

}  // namespace platform
