#pragma once
// The frame loop. One frame, in this order:
//   1. time advances; the pointer state is latched
//   2. Input hooks: UI pointer dispatch, the press-on-collider notification
//   3. Start for behaviours not yet started, then Update for all, in scene order
//   4. routines whose wait is over resume
//   5. Animate hooks: tweens, then animators
//   6. Render hooks: the 3D scene, the canvas; then Gui hooks: the immediate-mode GUI passes
//   7. due destroys, then a requested scene load
// Subsystems plug into steps 2, 5 and 6 with AddHook.
#include <functional>

namespace platform {

enum class FramePhase { Input, Animate, Render, Gui };

class Engine {
public:
    // Hooks of one phase run in ascending `order`, then in the order they were added.
    static int AddHook(FramePhase phase, int order, std::function<void()> hook);
    static void RemoveHook(int id);

    static void RunFrame(float unscaledDelta);
    // Clears the clock, input, routines and the loaded scene (tests and restarts).
    static void Reset();
};

}  // namespace platform
