#pragma once
// GUI: immediate-mode controls at absolute rectangles (GUI pixels, origin top left, y down).
// Call them from Behaviour::OnGUI(); GUILayout has the automatically placed versions.
#include "platform/gui/gui_content.h"
#include "platform/gui/gui_skin.h"
#include "platform/gui/gui_style.h"
#include "platform/gui/gui_texture.h"
#include "platform/math/rect.h"

namespace platform {

class GUI {
public:
    // The current skin; change its styles or assign another to restyle the controls.
    static GUISkin& skin();

    static void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static void Label(const Rect& rect, const GUIContent& content) { Label(rect, content, skin().label); }
    static void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& rect, const GUIContent& content) { Box(rect, content, skin().box); }
    // True in the pass of a release over the button when the press began on it too.
    static bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);
    static bool Button(const Rect& rect, const GUIContent& content) { return Button(rect, content, skin().button); }
    // The texture stretched over the rectangle.
    static void DrawTexture(const Rect& rect, const GUITexture& texture);
    // The rectangle filled with one colour.
    static void DrawRect(const Rect& rect, Color color);
};

}  // namespace platform
