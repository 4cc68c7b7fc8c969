#pragma once
// Vector3GUI: a GUI debugger row for a Vec3, shown as "X:0 Y:1 Z:2.25" with invariant-culture
// numbers (always a decimal point).
#include "kestrix/diagnostics/generic_gui.h"
#include "platform/math/vec3.h"

namespace Kestrix {

class Vector3GUI : public GenericGUI<platform::Vec3> {
public:
    using GenericGUI<platform::Vec3>::GenericGUI;

protected:
    std::string GetValue() override;
};

}  // namespace Kestrix
