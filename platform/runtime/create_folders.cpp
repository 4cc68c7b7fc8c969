// CreateFolders (relative_path.h) on the file system; the web build has its own, on its store
// (platform/backend/web/web_file_io.cpp).
#include "platform/runtime/relative_path.h"

#include <sys/stat.h>

namespace platform {

void CreateFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    ::mkdir(path.c_str(), 0777);
}

}  // namespace platform
