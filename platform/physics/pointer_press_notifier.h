#pragma once
// The press-on-collider notification: in the frame the pointer is pressed, a ray from the main
// camera through the pointer finds the nearest collider (within the camera's far clip distance),
// and every active, enabled behaviour on that collider's scene object gets OnPointerPress().
//
// Its step runs in the input step of the frame, after the UI's event system, and is not blocked
// by the UI: a press on a UI element also reaches the collider behind it. Behaviours that must
// tell the two apart ask EventSystem::IsPointerOverUI().

namespace platform {

class PointerPressNotifier {
public:
    // The frame's notification (the frame loop calls it).
    static void Step();
};

}  // namespace platform
