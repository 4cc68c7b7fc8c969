/*
 * Formats a Vec3 row, calling the getter once so that all three numbers belong to the same value.
 */
#include "kestrix/diagnostics/vector3_gui.h"

namespace Kestrix {

std::string Vector3GUI::GetValue() {
    const platform::Vec3 v = GETValueEvent();
    const auto& invariant = platform::Culture::Invariant();
    return "X:" + invariant.Format(v.x) + " Y:" + invariant.Format(v.y) + " Z:" + invariant.Format(v.z);
}

}  // namespace Kestrix
