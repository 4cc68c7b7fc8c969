#pragma once
// GUIStyleSettings: the text style of the GUI debugger's cells, kept in the "GUIDebugSettings"
// settings asset.
#include "platform/gui/rect_offset.h"

namespace Kestrix {

struct GUIStyleSettings {
    int fontSize = 24;
    platform::RectOffset border;    // of the label style's background
    platform::RectOffset padding;   // between a cell's edge and its text
    platform::RectOffset margin;    // kept free around a cell by the automatic layout
    platform::RectOffset overflow;  // extra size of the background beyond the cell
};

}  // namespace Kestrix
