#include "platform/services/json_lines_file.h"

#include <filesystem>
#include <fstream>

#include "platform/runtime/application.h"

namespace platform {

bool AppendLineToDataFile(const std::string& fileName, const std::string& line) {
    const auto path = std::filesystem::path(Application::persistentDataPath()) / fileName;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace platform
