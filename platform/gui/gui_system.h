#pragma once
// GUISystem: the immediate-mode GUI's part of the frame (step 7, after the 3D scene and the
// canvas). Each frame it makes one pass per pointer event of the frame (press, drag, release, from
// platform::Input with y flipped to count down from the top edge) and then the repaint pass, each
// event pass preceded by a layout pass. A pass calls OnGUI() once on every active, enabled
// behaviour of the loaded scene, in scene order, each call with its own automatic layout starting
// at the top-left corner of the screen. The repaint pass leaves its draw commands for the renderer.
#include <functional>

#include "platform/gui/gui_draw_command.h"
#include "platform/gui/gui_event.h"

namespace platform {

class GUISystem {
public:
    // The frame's passes (the frame loop calls it).
    static void RunFrame();
    // One pass of `type` that calls `onGUI` with a fresh layout (tools and tests).
    static void RunPass(GUIEventType type, Vec2 mousePosition, const std::function<void()>& onGUI);

    // The draw commands of the last finished repaint pass.
    static const GUIDrawList& drawCommands();
    // The control that holds the pointer since its press (0: none).
    static int hotControl();
    // The pointer in GUI pixels (origin top left, y down).
    static Vec2 PointerPosition();

    // Forgets the pointer, the pressed control, the draw commands and a changed skin (tests).
    static void Reset();
};

}  // namespace platform
