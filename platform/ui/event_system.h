#pragma once
// EventSystem: turns the pointer into UI reports, once per frame in the frame loop's input
// phase (before the press-on-collider notification of physics).
//
// Each frame it finds the raycast targets under the pointer (graphics, see graphic.h), topmost
// first: a later graphic in drawing order lies over an earlier one (canvas.h). Reports go to
// the handlers of the topmost one's object, or of the first parent that has a handler for that
// report (event_handlers.h). The pointer is one touch:
//   - press: the pointer enters the target's hierarchy (enter reports from the target up to the
//     root), then pointer down goes to the first down handler; the object that took it, or
//     failing that the first click handler, keeps the press (PointerEventData.pointerPress), and
//     the first drag handler keeps the drag;
//   - while held: moving onto another target exits the objects left and enters the new ones;
//     once the pointer is more than dragThreshold pixels from where the press began, begin drag
//     and then drag on every frame it moves go to the drag handler (a drag handler other than
//     the pressed object takes the press away: pointer up goes to the pressed object and no click
//     follows);
//   - release: pointer up to the pressed object, a click when the click handler under the
//     pointer is the pressed object, end drag after a drag, and the pointer exits everything.
// A handler that throws is reported as an error line; the other handlers still run.
//
// The UI does not hide the pointer from the rest of the game: Input still reports it and the
// press-on-collider notification still reaches colliders behind a UI element (as with a mouse
// press in most engines). Code that must ignore presses on the UI asks IsPointerOverUI(). The
// exception is a press on an object under a PointerCapture (pointer_capture.h): that gesture is
// the UI's, and the game's reads of Input see the pointer up. The event system itself reads the
// raw pointer.
#include <vector>

#include "platform/math/vec2.h"

namespace platform {

class Graphic;
class SceneObject;

class EventSystem {
public:
    // The raycast targets under a screen point (pixels, origin bottom left), topmost first.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
    // A raycast target lay under the pointer in this frame's update.
    static bool IsPointerOverUI();

    // How far (pixels) the pointer must move from the press before a drag begins; default 10.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // The event system's update for this frame; the frame loop runs it.
    static void Process();
};

}  // namespace platform
