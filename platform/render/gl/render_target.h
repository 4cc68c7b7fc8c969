#pragma once
// RenderTarget: an off-screen framebuffer of a given size, multisampled for smooth edges, whose
// picture can be read back. Needs a current GL context.
#include <memory>

#include "platform/render/gl/image.h"

namespace platform::gl {

class RenderTarget {
public:
    RenderTarget(int width, int height, int samples = 4);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // The framebuffer to draw into.
    unsigned framebuffer() const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Resolves the samples and reads the picture (top row first).
    Image Read() const;
    // Resolves the samples and copies the picture to the window's framebuffer (same size).
    void Present() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

}  // namespace platform::gl
