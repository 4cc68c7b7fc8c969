#include "platform/services/json_lines_file.h"

#include "platform/runtime/appending_file.h"
#include "platform/runtime/application.h"

namespace platform {

bool AppendLineToDataFile(const std::string& fileName, const std::string& line) {
    // One '/' between them, as std::filesystem joins them (the file names are the program's own,
    // never absolute).
    const std::string& folder = Application::persistentDataPath();
    const std::string path = folder.empty() || folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
    AppendingFile out;
    if (!out.Open(path)) return false;
    const bool written = out.Append(line + '\n');
    return out.Close() && written;
}

}  // namespace platform
