// A scene read from a JSON file (window_scene_file.json, beside this file): a camera, a floor and
// a few shapes whose meshes and materials are the game's own assets. The file format is in
// platform/scene/scene_file.h.
//   example_window_scene_file [--screenshot FILE.png] [--size WxH]
#include <filesystem>

#include "examples/window_example.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"

using namespace platform;

int main(int argc, char** argv) {
    // The examples are built beside the source tree; the game's assets are its assets/ folder.
    const auto file = std::filesystem::path(TIDYFOLD_ASSETS_DIR).parent_path() / "examples" / "window_scene_file.json";
    auto objects = LoadSceneFile(file.string(), Scene::Active());  // throws LoadError naming what is wrong
    Scene::Active().Awaken(objects);
    return example::Show(argc, argv, "A scene from a file");
}
