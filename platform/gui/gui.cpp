/*
 * Runs the same control calls once for each pass, and the current event decides whether a call
 * reacts to the pointer or paints. Painting appends to one shared command list, so later calls
 * come out on top. A button remembers a press between passes by storing its id as the hot control.
 */
#include "platform/gui/gui.h"

#include "platform/gui/gui_state.h"

namespace platform {

using gui_detail::Repainting;
using gui_detail::State;

GUISkin& GUI::skin() { return State().skin; }

void GUI::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    // Taken in every pass, painting or not, so that the number of ids used does not depend on the
    // event.
    gui_detail::NextControlId();
    if (Repainting()) style.Draw(State().painting, rect, content, style.normal);
}

void GUI::Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    gui_detail::NextControlId();
    if (Repainting()) style.Draw(State().painting, rect, content, style.normal);
}

bool GUI::Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    auto& s = State();
    const int id = gui_detail::NextControlId();
    GUIEvent& e = s.event;
    switch (e.type) {
        case GUIEventType::MouseDown:
            if (rect.Contains(e.mousePosition)) {
                s.hotControl = id;
                e.Use();
            }
            return false;
        case GUIEventType::MouseDrag:
            if (s.hotControl == id) e.Use();
            return false;
        case GUIEventType::MouseUp:
            // Only the button that took the press handles the release. It lets go of the hot
            // control even when the pointer has left it, and then returns false.
            if (s.hotControl != id) return false;
            s.hotControl = 0;
            e.Use();
            return rect.Contains(e.mousePosition);
        case GUIEventType::Repaint: {
            const bool over = rect.Contains(e.mousePosition);
            // A held button looks pressed only while the pointer is over it. While another control
            // is hot, this one shows no hover.
            const GUIStyleState& state = s.hotControl == id && over  ? style.active
                                         : s.hotControl == 0 && over ? style.hover
                                                                     : style.normal;
            style.Draw(s.painting, rect, content, state);
            return false;
        }
        case GUIEventType::Layout:
        case GUIEventType::Used: return false;
    }
    return false;
}

void GUI::DrawTexture(const Rect& rect, const GUITexture& texture) {
    // Takes no control id, so adding or leaving out a texture does not shift the ids of the
    // controls after it.
    if (!Repainting()) return;
    GUIDrawCommand c;
    c.kind = GUIDrawCommand::Kind::Texture;
    c.rect = rect;
    c.texture = texture;
    State().painting.push_back(std::move(c));
}

}  // namespace platform

namespace platform {

void GUI::DrawRect(const Rect& rect, Color color) {
    if (!Repainting()) return;
    GUIDrawCommand c;
    c.kind = GUIDrawCommand::Kind::Rect;
    c.rect = rect;
    c.color = color;
    State().painting.push_back(std::move(c));
}

}  // namespace platform
