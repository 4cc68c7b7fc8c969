#pragma once
// The immediate-mode GUI's output: plain draw commands of the last repaint pass, in painting order
// (later commands over earlier ones), in GUI pixels (origin top left, y down). The renderer draws
// them over the 3D scene and the canvas; nothing here knows about GL.
#include <string>
#include <vector>

#include "platform/gui/gui_texture.h"
#include "platform/gui/rect_offset.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/text_anchor.h"

namespace platform {

struct GUIDrawCommand {
    enum class Kind {
        Rect,     // a filled rectangle of `color`
        Texture,  // `texture` stretched over `rect`, tinted by `color`; `border` pixels of each
                  // edge keep their size (nine-slice)
        Text,     // `text` inside `rect` at `fontSize`, in `color`, placed by `alignment`
    };

    Kind kind = Kind::Rect;
    Rect rect;
    Color color = Color::White();
    GUITexture texture;
    RectOffset border;
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = false;
    bool clip = false;  // the text is cut at the edges of `rect` instead of overflowing

    bool operator==(const GUIDrawCommand&) const = default;
};

using GUIDrawList = std::vector<GUIDrawCommand>;

}  // namespace platform
