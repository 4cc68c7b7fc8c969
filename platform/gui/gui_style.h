#pragma once
// GUIStyle: how an immediate-mode GUI control looks and takes space: background per state, text
// colour, font size, alignment, and the four edge offsets. A plain value: copy it to change it.
//   border   edge pixels of the background that keep their size when it is stretched
//   padding  space between the control's edge and its content
//   margin   space the automatic layout keeps free around the control (adjacent margins
//            collapse to the larger one)
//   overflow extra size of the background beyond the control's rectangle
#include <optional>
#include <string>

#include "platform/gui/gui_content.h"
#include "platform/gui/gui_draw_command.h"
#include "platform/gui/gui_texture.h"
#include "platform/gui/rect_offset.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/text_anchor.h"
#include "platform/math/vec2.h"

namespace platform {

struct GUIStyleState {
    std::optional<GUITexture> background;
    Color textColor = Color::White();
};

struct GUIStyle {
    static constexpr int kDefaultFontSize = 16;  // what a font size of 0 stands for

    std::string name;
    GUIStyleState normal;  // idle
    GUIStyleState hover;   // the pointer is over it
    GUIStyleState active;  // pressed
    RectOffset border, margin, padding, overflow;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = false;
    bool clipText = false;
    float fixedWidth = 0, fixedHeight = 0;  // 0: sized by the content

    int EffectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    // The size the content needs with the padding; a fixed width or height replaces its part.
    Vec2 CalcSize(const GUIContent& content) const;
    // Paints the control: the state's background over `rect` grown by `overflow`, then the image
    // and the text inside `rect` less `padding`.
    void Draw(GUIDrawList& out, const Rect& rect, const GUIContent& content, const GUIStyleState& state) const;

    // A style without background, offsets or fixed size.
    static const GUIStyle& none();
};

}  // namespace platform
