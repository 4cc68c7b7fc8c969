/*
 * Checks the JSON files under the assets folder by really loading them, collecting messages
 * instead of stopping at the first failure. ValidateAssets lists the files, compares the list with
 * the build scenes, then parses each file and picks a loader by its path or its top-level keys. A
 * scene goes into a throwaway Scene, a typed asset through Assets::Load, and anything else only
 * has to parse.
 */
#include "platform/scene/validate.h"

#include <algorithm>
#include <filesystem>

#include "platform/runtime/application.h"
#include "platform/scene/assets.h"
#include "platform/scene/json_fields.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/json_parse.h"

namespace platform {

namespace {

// Files the game loads as scenes or templates: these must be scene files.
bool MustBeSceneFile(const std::string& path) {
    for (const std::string& scene : SceneManager::buildScenes())
        if (scene == path) return true;
    return path.starts_with("scenes/") || path.starts_with("templates/");
}

}  // namespace

std::vector<std::string> ValidateAssets(int* filesChecked) {
    namespace fs = std::filesystem;
    std::vector<std::string> errors;
    const fs::path root = Application::assetsPath();
    if (filesChecked) *filesChecked = 0;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.push_back(root.string() + ": the assets folder " +
                         (fs::exists(root, ec) ? "is not a folder" : "does not exist"));
        return errors;
    }
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root).generic_string());
    // Files found before the listing broke off are still checked below.
    if (ec) errors.push_back(root.string() + ": cannot list the assets folder: " + ec.message());
    // The binary search below needs sorted names; messages also come out in a fixed order.
    std::sort(files.begin(), files.end());
    // The match is exact, so a build scene must be spelled as listed: relative to the root, with
    // '/' between folders.
    for (const std::string& scene : SceneManager::buildScenes())
        if (!std::binary_search(files.begin(), files.end(), scene))
            errors.push_back(scene + ": no such scene in the assets folder");
    if (filesChecked) *filesChecked = static_cast<int>(files.size());
    for (const auto& path : files) {
        try {
            auto doc = scene_detail::ParseFile(Assets::FullPath(path), path);
            // The path is asked first: a file under scenes/ that lacks "objects" still goes to the
            // scene loader instead of passing as plain data.
            if (MustBeSceneFile(path) || (doc.is_object() && doc.contains("objects"))) {
                Scene scratch(path);  // never awoken, deleted at once
                LoadSceneFile(path, scratch, AssetRefs::LoadNow);
            } else if (doc.is_object() && doc.contains("type")) {
                Assets::Load(path);
            }
            // Other JSON files (settings, data) are read by their own code.
        } catch (const LoadError& e) {
            errors.push_back(e.what());
        } catch (const std::exception& e) {
            errors.push_back(path + ": " + ShortText(e.what(), 200));
        }
    }
    return errors;
}

}  // namespace platform
