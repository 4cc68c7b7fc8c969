#pragma once
// IntGUI: a GUI debugger row showing a 32-bit integer in decimal.
#include "kestrix/diagnostics/generic_gui.h"

namespace Kestrix {

class IntGUI : public GenericGUI<int> {
public:
    using GenericGUI<int>::GenericGUI;
};

}  // namespace Kestrix
