#pragma once
// Vector2GUI: a GUI debugger row for a Vec2, shown as "X:1.5 Y:-2" with invariant-culture
// numbers (always a decimal point).
#include "kestrix/diagnostics/generic_gui.h"
#include "platform/math/vec2.h"

namespace Kestrix {

class Vector2GUI : public GenericGUI<platform::Vec2> {
public:
    using GenericGUI<platform::Vec2>::GenericGUI;

protected:
    std::string GetValue() override;
};

}  // namespace Kestrix
