#include "platform/services/json_lines_file.h"

#include <cstdio>
#include <filesystem>

#include "platform/runtime/application.h"

namespace platform {

bool AppendLineToDataFile(const std::string& fileName, const std::string& line) {
    const auto path = std::filesystem::path(Application::persistentDataPath()) / fileName;
    std::FILE* out = std::fopen(path.c_str(), "ab");
    if (!out) return false;
    const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size() && std::fputc('\n', out) != EOF;
    return std::fclose(out) == 0 && written;
}

}  // namespace platform
