#pragma once
// ScaledTarget: the framebuffer the 3D scene is drawn into at a lower resolution than the screen
// (when frames run over budget), a colour texture and a depth buffer, then stretched over the
// screen before the UI is drawn at full resolution. Needs a current GL context.
#include "platform/render/gl/gl.h"
#include "platform/render/gl/texture.h"

namespace platform::gl {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Makes the buffers width x height (again only when the size changed); true when it did.
    bool Ensure(int width, int height);
    GLuint framebuffer() const { return fbo_; }
    const Texture& color() const { return color_; }

private:
    void Release();
    GLuint fbo_ = 0, depth_ = 0;
    Texture color_;
};

}  // namespace platform::gl
