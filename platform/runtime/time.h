#pragma once
// The engine clock. Game time advances by the frame's delta times the time scale and stays the
// same throughout one frame; the unscaled delta is real time between frames.

namespace platform {

class Time {
public:
    static float time();               // game time in seconds since start
    static float deltaTime();          // scaled delta of this frame
    static float unscaledDeltaTime();  // real time between this frame and the previous one
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);  // negative values are taken as 0
    static int frameCount();

    // Called by the frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void Reset();
};

}  // namespace platform
