/*
 * Checks, joins and splits paths purely as text with '/' as the only separator, so nothing is
 * looked up on disk and symbolic links go unnoticed.
 */
#include "platform/runtime/relative_path.h"

namespace platform {

bool StaysInside(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Whole parts are compared: "a/..b" passes, while "a/../b" is refused although it would
        // end up inside.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string JoinPath(const std::string& folder, const std::string& path) {
    if (folder.empty() || (!path.empty() && path.front() == '/')) return path;
    return folder + (folder.back() == '/' ? "" : "/") + path;
}

std::string PathStem(std::string_view path) {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name == "." || name == "..") return std::string(name);
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

}  // namespace platform
