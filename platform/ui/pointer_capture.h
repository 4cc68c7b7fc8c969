#pragma once
// PointerCapture: marks a UI object (with its children) whose presses belong to the UI alone.
//
// The game reads the pointer directly (Input::PointerDown, PointerHeld, PointerUp) and the
// press-on-collider notification reaches colliders behind the UI, so a press on a button or a
// slider would also act on the scene behind it. A press whose topmost raycast target lies on an
// object with an active PointerCapture, or below one, is captured: the UI reports it as usual,
// and for that whole gesture (press, hold, release) Input tells the game that the pointer is up.
// Menus and controls laid over a playing scene carry one; the surface through which the game
// takes its own presses does not.
#include "platform/object/component.h"

namespace platform {

class PointerCapture final : public Component {
public:
    TIDYFOLD_CLASS(PointerCapture)

    PointerCapture() = default;
    PointerCapture(const PointerCapture& other) = default;
};

}  // namespace platform
