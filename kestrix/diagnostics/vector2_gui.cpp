/*
 * Formats a Vec2 row, calling the getter once so that both numbers belong to the same value.
 */
#include "kestrix/diagnostics/vector2_gui.h"

namespace Kestrix {

std::string Vector2GUI::GetValue() {
    const platform::Vec2 v = GETValueEvent();
    const auto& invariant = platform::Culture::Invariant();
    return "X:" + invariant.Format(v.x) + " Y:" + invariant.Format(v.y);
}

}  // namespace Kestrix
