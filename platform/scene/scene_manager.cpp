#include "platform/scene/scene_manager.h"

#include <memory>

#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"

namespace platform {
namespace {
struct State {
    std::vector<std::string> scenes{"scenes/main.json"};
    int requested = -1;
};
State& S() {
    static State& s = *new State;  // engine services live for the whole process
    return s;
}
}  // namespace

void SceneManager::SetBuildScenes(std::vector<std::string> paths) { S().scenes = std::move(paths); }
const std::vector<std::string>& SceneManager::buildScenes() { return S().scenes; }

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(S().scenes.size())) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    S().requested = buildIndex;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(S().scenes.size()))
        ThrowLoadError("build index " + std::to_string(buildIndex), "", "", "no such scene in the build");
    LoadSceneNow(S().scenes[static_cast<size_t>(buildIndex)]);
}

void SceneManager::LoadSceneNow(const std::string& path) {
    // Build the new scene off to the side so that a load error leaves the old one untouched.
    // The file is read once; later loads copy what it built.
    const Scene& blueprint = Assets::SceneBlueprint(path);
    auto fresh = std::make_unique<Scene>(path);
    auto objects = fresh->CopyAllFrom(blueprint);
    Scene::Replace(std::move(fresh));
    Scene::Active().Awaken(objects);
}

bool SceneManager::Prepare(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(S().scenes.size())) return false;
    try {
        Assets::SceneBlueprint(S().scenes[static_cast<size_t>(buildIndex)]);
        return true;
    } catch (const LoadError&) {
        return false;  // not kept: the load reads the file again and throws the same error
    }
}

void SceneManager::ProcessRequest() {
    auto& s = S();
    if (s.requested < 0) return;
    int index = s.requested;
    s.requested = -1;
    try {
        LoadSceneNow(index);
    } catch (const LoadError& e) {
        Log::Error(std::string("scene load failed: ") + e.what());
    }
}

}  // namespace platform
