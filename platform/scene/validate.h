#pragma once
// Checks every scene, template and JSON asset under the assets folder.
#include <string>
#include <vector>

namespace platform {

// One message per file that fails to load (file, object and field named); empty when all load.
std::vector<std::string> ValidateAssets(int* filesChecked = nullptr);

}  // namespace platform
