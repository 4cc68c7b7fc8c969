/*
 * Connects the controls that take explicit rectangles to the automatic layout kept in the shared
 * GUI state. A control's size comes from its style and options, the layout stack turns that size
 * into a rectangle, and GUI handles the control there. Groups work in two halves because their
 * size is known only when they close: the opening half may keep a slot in the draw list, and the
 * closing half fills it.
 */
#include "platform/gui/gui_layout.h"

#include "platform/gui/gui.h"
#include "platform/gui/gui_state.h"
#include "platform/runtime/log.h"

namespace platform {

using gui_detail::State;

Rect GUILayout::GetRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptionSpan options) {
    // CalcSize has already used the style's fixed size, so options override it: a fixedWidth of
    // 100 with Width(60) gives 60.
    const Vec2 size = gui_detail::ApplyOptions(style.CalcSize(content), options);
    return State().layout.Next(size, style.margin);
}

Rect GUILayout::GetLastRect() { return State().layout.lastRect(); }

void GUILayout::Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptionSpan options) {
    GUI::Label(GetRect(content, style, options), content, style);
}

void GUILayout::Label(const GUIContent& content, GUILayoutOptionSpan options) { Label(content, GUI::skin().label, options); }

void GUILayout::Box(const GUIContent& content, const GUIStyle& style, GUILayoutOptionSpan options) {
    GUI::Box(GetRect(content, style, options), content, style);
}

bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptionSpan options) {
    return GUI::Button(GetRect(content, style, options), content, style);
}

bool GUILayout::Button(const GUIContent& content, GUILayoutOptionSpan options) {
    return Button(content, GUI::skin().button, options);
}

// The size is square so that it works in either direction; in a horizontal group Space(10) also
// makes the group at least 10 high.
void GUILayout::Space(float pixels) { State().layout.Next({pixels, pixels}, {}); }

namespace {

void BeginGroup(bool horizontal, const GUIStyle& style, GUILayoutOptionSpan options) {
    auto& s = State();
    // The background is painted under the children, so its place in the draw list is kept now
    // and filled in once the group's size is known.
    size_t slot = s.painting.size();
    // The slot was read before this append, so it is the placeholder's index, and the children's
    // commands land after it.
    if (gui_detail::Repainting() && style.normal.background) s.painting.emplace_back();
    s.layout.BeginGroup(horizontal, style, options, slot);
}

void EndGroup(const char* what) {
    auto& s = State();
    gui_detail::GUILayoutStack::EndedGroup ended;
    if (!s.layout.EndGroup(ended)) {
        Log::Error(std::string("GUI Error: ") + what + " without a matching Begin");
        return;
    }
    // A placeholder exists only under the two conditions tested in BeginGroup; without them the
    // slot could be the index of a child's command.
    if (!gui_detail::Repainting() || !ended.style.normal.background || ended.backgroundSlot >= s.painting.size()) return;
    GUIDrawList background;
    // With empty content Draw emits just the background, so the temporary list holds at most one
    // command to move into the slot.
    ended.style.Draw(background, ended.rect, GUIContent{}, ended.style.normal);
    if (!background.empty()) s.painting[ended.backgroundSlot] = std::move(background.front());
}

}  // namespace

void GUILayout::BeginHorizontal(const GUIStyle& style, GUILayoutOptionSpan options) { BeginGroup(true, style, options); }
void GUILayout::EndHorizontal() { EndGroup("EndHorizontal"); }
void GUILayout::BeginVertical(const GUIStyle& style, GUILayoutOptionSpan options) { BeginGroup(false, style, options); }
void GUILayout::EndVertical() { EndGroup("EndVertical"); }

}  // namespace platform
