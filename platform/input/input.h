#pragma once
// The one pointer (a touch or the mouse) and the screen size. Backends feed the raw state before
// each frame; the frame loop turns it into this frame's press and release.
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {

class Input {
public:
    // The game's view: a gesture the UI captured (CaptureGesture) reads as a pointer that is up.
    static bool PointerDown();  // pressed this frame
    static bool PointerHeld();  // held this frame (including the frame of the press)
    static bool PointerUp();    // released this frame
    // Pixels, origin bottom left, z = 0.
    static Vec3 PointerPosition();

    // The UI's view: every gesture, captured or not.
    static bool RawPointerDown();
    static bool RawPointerHeld();
    static bool RawPointerUp();
    // The UI keeps the gesture pressed this frame, up to its release, to itself (pointer_capture.h).
    static void CaptureGesture();

    // Backend side: the raw pointer state for the coming frame.
    static void SetPointer(bool held, Vec2 position);
    // Frame loop: latch the state set since the last frame.
    static void BeginFrame();
    static void Reset();
};

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace platform
