#pragma once
// GUIEvent: what the current immediate-mode GUI pass is about. Controls look at
// GUIEvent::current(): in a Layout pass they only take their place, in pointer passes they react
// (and Use() the event they consumed), in the Repaint pass they paint.
#include "platform/math/vec2.h"

namespace platform {

enum class GUIEventType {
    Layout,     // places controls; nothing is painted and nothing reacts
    MouseDown,  // the pointer was pressed
    MouseUp,    // the pointer was released
    MouseDrag,  // the pointer moved while held
    Repaint,    // controls paint into the draw list
    Used,       // a control consumed the pointer event; the rest of the pass ignores it
};

const char* GUIEventTypeName(GUIEventType type);

struct GUIEvent {
    GUIEventType type = GUIEventType::Layout;
    Vec2 mousePosition;  // GUI pixels: origin top left, y down

    void Use() { type = GUIEventType::Used; }
    bool isMouse() const {
        return type == GUIEventType::MouseDown || type == GUIEventType::MouseUp || type == GUIEventType::MouseDrag;
    }

    // The event of the pass in progress (a Layout event between passes).
    static GUIEvent& current();
};

}  // namespace platform
