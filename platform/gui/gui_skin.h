#pragma once
// GUISkin: the styles the immediate-mode GUI's controls use when none is given. GUI::skin() is
// the current one; controls copy its styles to adapt them.
#include "platform/gui/gui_style.h"

namespace platform {

struct GUISkin {
    GUIStyle box;
    GUIStyle label;
    GUIStyle button;

    // Light text on dark, translucent backgrounds, readable over the game.
    static const GUISkin& Default();
};

}  // namespace platform
