#include "platform/scene/validate.h"

#include <algorithm>
#include <filesystem>

#include "platform/runtime/application.h"
#include "platform/scene/assets.h"
#include "platform/scene/json_fields.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"

namespace platform {

std::vector<std::string> ValidateAssets(int* filesChecked) {
    namespace fs = std::filesystem;
    std::vector<std::string> errors;
    const fs::path root = Application::assetsPath();
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root).generic_string());
    std::sort(files.begin(), files.end());
    if (filesChecked) *filesChecked = static_cast<int>(files.size());
    for (const auto& path : files) {
        try {
            auto doc = scene_detail::ParseFile(Assets::FullPath(path), path);
            if (doc.is_object() && doc.contains("objects")) {
                Scene scratch(path);  // never awoken, deleted at once
                LoadSceneFile(path, scratch);
            } else if (doc.is_object() && doc.contains("type")) {
                Assets::Load(path);
            }
            // Other JSON files (settings, data) are read by their own code.
        } catch (const LoadError& e) {
            errors.push_back(e.what());
        }
    }
    return errors;
}

}  // namespace platform
