#pragma once
// OffscreenContext: an OpenGL ES 3.0 context that shows nothing, for screenshots and tests: a
// hidden GLFW window when a display is there (X11, Xvfb, Wayland), else Mesa's surfaceless EGL
// platform, which needs no display at all. The context is current after Open.
#include <memory>
#include <string>

namespace platform::desktop {

class OffscreenContext {
public:
    // Null when neither way works; `why` then says what failed.
    static std::unique_ptr<OffscreenContext> Open(std::string* why = nullptr);
    virtual ~OffscreenContext() = default;
    virtual void MakeCurrent() = 0;
    // "glfw" or "egl-surfaceless".
    virtual const char* kind() const = 0;
};

}  // namespace platform::desktop
