#pragma once
// Where a GUI style places its content inside the padded rectangle.

namespace platform {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

}  // namespace platform
