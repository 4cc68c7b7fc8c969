#pragma once
// The headless backend: no window, a fixed time step, and a pointer driven by a script (tests,
// the autoplay bot, --headless runs).
#include <functional>

namespace platform {

class HeadlessBackend {
public:
    // Called before each frame with the frame's number (0-based); it may set the pointer.
    using Script = std::function<void(int frame)>;

    explicit HeadlessBackend(float timeStep = 1.0f / 60.0f) : timeStep_(timeStep) {}
    // Runs `frames` frames (or until `stop` returns true, if given). Returns the frames run.
    int Run(int frames, const Script& script = {}, const std::function<bool()>& stop = {});

private:
    float timeStep_;
};

}  // namespace platform
