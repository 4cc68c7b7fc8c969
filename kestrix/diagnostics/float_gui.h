#pragma once
// FloatGUI: a GUI debugger row showing a float as its shortest text in the current culture
// (a decimal comma on devices whose locale uses one).
#include "kestrix/diagnostics/generic_gui.h"

namespace Kestrix {

class FloatGUI : public GenericGUI<float> {
public:
    using GenericGUI<float>::GenericGUI;
};

}  // namespace Kestrix
