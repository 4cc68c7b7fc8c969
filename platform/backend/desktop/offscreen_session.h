#pragma once
// OffscreenSession: the engine rendering into an off-screen picture of a fixed size, for
// screenshots and tests. Opening sets the screen size; each RunFrame runs one engine frame at a
// fixed step, drawn by the GL renderer into the picture.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/image.h"

namespace platform::desktop {

class OffscreenSession {
public:
    // Null when no GL context can be made; `why` then says why. `samples`: the picture's
    // multisampling (0 draws as the window does on software GL).
    static std::unique_ptr<OffscreenSession> Open(int width, int height, std::string* why = nullptr, int samples = 4);
    ~OffscreenSession();

    void RunFrame(float deltaTime = 1.0f / 60.0f);
    // Waits until the GL has drawn everything asked of it (for timing).
    void Finish();
    // The picture as the last frame left it (top row first).
    gl::Image Read() const;
    gl::GLRenderer& renderer();
    const char* contextKind() const;

private:
    OffscreenSession();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs `frames` frames of the loaded scene at width x height and writes the last one to a PNG;
// logs how long the first frame took (context, shaders and font included) and the others on
// average. `beforeFrame`, when given, runs before each frame with the frame's index (a bot or a
// pose setting up the picture). Returns the exit status: 0 when the file was written.
int RunScreenshot(const std::string& path, int frames, int width, int height,
                  const std::function<void(int)>& beforeFrame = {});

}  // namespace platform::desktop
