#pragma once
// Paths inside a folder, as plain strings, and the folders of one (std::filesystem's path parsing is large code in the
// web build, and these need none of it).
#include <string>
#include <string_view>

namespace platform {

// A relative path that does not climb out: not empty, not absolute, no ".." part.
bool StaysInside(std::string_view path);

// `folder`/`path` as std::filesystem's `/` joins them: an absolute `path` or an empty `folder`
// leaves `path` as it is, else one '/' between them.
std::string JoinPath(const std::string& folder, const std::string& path);

// The file name of `path` without its last extension, as std::filesystem's stem(): "level_1"
// for "templates/level_1.json"; a name that starts with its only dot (".hidden") keeps it.
std::string PathStem(std::string_view path);

// Makes `path` and each missing folder on the way to it, as std::filesystem's
// create_directories with an error code does; failures are ignored (opening a file there
// reports them).
void CreateFolders(const std::string& path);

}  // namespace platform
