#pragma once
// GlfwLibrary: GLFW initialised for as long as one of these lives (windows and hidden contexts
// share it). Not thread-safe: GLFW lives on the main thread.
#include <string>

namespace platform::desktop {

class GlfwLibrary {
public:
    GlfwLibrary();
    ~GlfwLibrary();
    GlfwLibrary(const GlfwLibrary&) = delete;
    GlfwLibrary& operator=(const GlfwLibrary&) = delete;

    bool ok() const { return ok_; }
    // GLFW's last error description, for messages.
    static std::string LastError();

private:
    bool ok_ = false;
};

}  // namespace platform::desktop
