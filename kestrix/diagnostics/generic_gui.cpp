/*
 * Builds the row label style on a copy of the skin's label style, so the skin itself keeps its
 * values.
 */
#include "kestrix/diagnostics/generic_gui.h"

namespace Kestrix {

platform::GUIStyle MakeRowLabelStyle(const GUIStyleSettings& settings) {
    platform::GUIStyle style = platform::GUI::skin().label;
    style.fontSize = settings.fontSize;
    style.margin = settings.margin;
    style.border = settings.border;
    style.overflow = settings.overflow;
    style.padding = settings.padding;
    return style;
}

}  // namespace Kestrix
