#pragma once
// GUILayout: immediate-mode controls placed by the automatic layout, from the top-left corner of
// the screen downwards, side by side inside horizontal groups. A control's size is its content's
// size in its style (padding included) unless options fix or clamp it; its style's margin is kept
// free around it, and neighbouring margins collapse to the larger one.
#include "platform/gui/gui_content.h"
#include "platform/gui/gui_layout_option.h"
#include "platform/gui/gui_style.h"
#include "platform/math/rect.h"

namespace platform {

class GUILayout {
public:
    static GUILayoutOption Width(float width) { return {GUILayoutOption::Type::FixedWidth, width}; }
    static GUILayoutOption Height(float height) { return {GUILayoutOption::Type::FixedHeight, height}; }
    static GUILayoutOption MinWidth(float width) { return {GUILayoutOption::Type::MinWidth, width}; }
    static GUILayoutOption MaxWidth(float width) { return {GUILayoutOption::Type::MaxWidth, width}; }
    static GUILayoutOption MinHeight(float height) { return {GUILayoutOption::Type::MinHeight, height}; }
    static GUILayoutOption MaxHeight(float height) { return {GUILayoutOption::Type::MaxHeight, height}; }

    static void Label(const GUIContent& content, const GUIStyle& style, GUILayoutOptionSpan options = {});
    static void Label(const GUIContent& content, GUILayoutOptionSpan options = {});
    static void Box(const GUIContent& content, const GUIStyle& style, GUILayoutOptionSpan options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style, GUILayoutOptionSpan options = {});
    static bool Button(const GUIContent& content, GUILayoutOptionSpan options = {});
    // Empty space along the current group's direction.
    static void Space(float pixels);

    // A group without style lays out its children with no padding and takes no margin itself.
    static void BeginHorizontal(GUILayoutOptionSpan options = {}) { BeginHorizontal(GUIStyle::none(), options); }
    static void BeginHorizontal(const GUIStyle& style, GUILayoutOptionSpan options = {});
    static void EndHorizontal();
    static void BeginVertical(GUILayoutOptionSpan options = {}) { BeginVertical(GUIStyle::none(), options); }
    static void BeginVertical(const GUIStyle& style, GUILayoutOptionSpan options = {});
    static void EndVertical();

    // Takes the place of a control with this content and style and returns its rectangle.
    static Rect GetRect(const GUIContent& content, const GUIStyle& style, GUILayoutOptionSpan options = {});
    // The rectangle of the last control or group placed in this layout.
    static Rect GetLastRect();
};

}  // namespace platform
