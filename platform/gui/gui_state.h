#pragma once
// Internal to the immediate-mode GUI: the state its controls share during a pass.
#include "platform/gui/gui_draw_command.h"
#include "platform/gui/gui_event.h"
#include "platform/gui/gui_layout_stack.h"
#include "platform/gui/gui_skin.h"

namespace platform::gui_detail {

struct GUIState {
    GUIEvent event;
    int nextControlId = 1;
    int hotControl = 0;
    GUIDrawList painting;  // the repaint pass in progress
    GUIDrawList painted;   // the last finished repaint
    GUILayoutStack layout;
    GUISkin skin = GUISkin::Default();
    Vec2 lastPointer;
    bool pointerKnown = false;
};

GUIState& State();

// A new control id of this pass; ids count up from 1 in the order controls are called.
inline int NextControlId() { return State().nextControlId++; }
inline bool Repainting() { return State().event.type == GUIEventType::Repaint; }

}  // namespace platform::gui_detail
