#pragma once
// The frame loop. One frame, in this order:
//   1. time advances; the pointer state is latched
//   2. Start for behaviours not yet started, in scene order
//   3. Input hooks: UI pointer dispatch, the press-on-collider notification
//   4. Start for behaviours not yet started (made or enabled by step 3), then Update for all,
//      in scene order
//   5. routines whose wait is over resume
//   6. Animate hooks: tweens, then animators
//   7. Render hooks: the 3D scene, the canvas; then Gui hooks: the immediate-mode GUI passes
//   8. due destroys, then a requested scene load
// Subsystems plug into steps 3, 6 and 7 with AddHook.
//
// Step 2 is there for the first frame of a scene: a press can arrive in it (a click while the
// window opens, a tap before the page's first frame, a press right after a retry's reload), and
// handlers may rely on what Start collects, as the game manager's starting tap relies on the
// player found in its Start. So no behaviour receives a pointer event before its Start, the
// order engines usually keep; the game code stays as it is.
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
