#pragma once
// Column-major orthographic projection for the 2D passes: (left, bottom) and (right, top) map to
// the clip-space corners; pass top < bottom for a y axis pointing down.

namespace platform::gl {

inline void Ortho(float left, float right, float bottom, float top, float out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = 0;
    out[0] = 2.0f / (right - left);
    out[5] = 2.0f / (top - bottom);
    out[10] = -1;
    out[12] = -(right + left) / (right - left);
    out[13] = -(top + bottom) / (top - bottom);
    out[15] = 1;
}

}  // namespace platform::gl
