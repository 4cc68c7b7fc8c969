#pragma once
// StringGUI: a GUI debugger row showing a text as it is.
#include <string>

#include "kestrix/diagnostics/generic_gui.h"

namespace Kestrix {

class StringGUI : public GenericGUI<std::string> {
public:
    using GenericGUI<std::string>::GenericGUI;
};

}  // namespace Kestrix
