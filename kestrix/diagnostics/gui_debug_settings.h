#pragma once
// GUIDebugSettings: the settings asset "GUIDebugSettings" of the build's resources
// (assets/resources/GUIDebugSettings.json): the size of every cell of the GUI debugger's rows and
// their text style.
#include "kestrix/diagnostics/gui_style_settings.h"

namespace Kestrix {

struct GUIDebugSettings {
    static constexpr const char* kResourceName = "GUIDebugSettings";

    float guiItemHeight = 72.0f;  // pixels, every label cell and value cell
    float guiItemWidth = 144.0f;
    GUIStyleSettings guiStyle;
};

}  // namespace Kestrix
