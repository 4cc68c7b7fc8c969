#pragma once
// BoolGUI: a GUI debugger row showing a bool as "True" or "False".
#include "kestrix/diagnostics/generic_gui.h"

namespace Kestrix {

class BoolGUI : public GenericGUI<bool> {
public:
    using GenericGUI<bool>::GenericGUI;
};

}  // namespace Kestrix
