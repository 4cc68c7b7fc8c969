#pragma once
// A file that text is appended to (the log, the analytics and sound records), created when
// missing and kept open. The web build has its own, on its in-memory store
// (platform/backend/web/web_file_io.cpp).
#include <string>
#include <string_view>

namespace platform {

class AppendingFile {
public:
    AppendingFile() = default;
    ~AppendingFile() { Close(); }
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    // Opens `path` for appending, creating it when missing; false, with errno set, when it cannot.
    bool Open(const std::string& path);
    bool isOpen() const { return !path_.empty(); }
    // Appends all of `bytes` at the end; false when they could not all be written.
    bool Append(std::string_view bytes);
    // False when what was written could not be closed.
    bool Close();

private:
    std::string path_;
#ifndef __EMSCRIPTEN__
    int fd_ = -1;
#endif
};

}  // namespace platform
