#include "platform/services/json_lines_file.h"

#include <cstdio>

#include "platform/runtime/application.h"

namespace platform {

bool AppendLineToDataFile(const std::string& fileName, const std::string& line) {
    // One '/' between them, as std::filesystem joins them (the file names are the program's own,
    // never absolute).
    const std::string& folder = Application::persistentDataPath();
    const std::string path = folder.empty() || folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
    std::FILE* out = std::fopen(path.c_str(), "ab");
    if (!out) return false;
    const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size() && std::fputc('\n', out) != EOF;
    return std::fclose(out) == 0 && written;
}

}  // namespace platform
