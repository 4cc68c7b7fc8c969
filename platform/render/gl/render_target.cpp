/*
 * Owns two framebuffers: a multisampled one with colour and depth to draw into, and a
 * single-sampled colour one. Read and Present both first blit the drawing into the second, then
 * either read it back to memory or copy it to the window. The constructor, Read and Present each
 * finish with the drawing framebuffer bound, so rendering can carry on without binding it again.
 */
#include "platform/render/gl/render_target.h"

#include <algorithm>
#include <stdexcept>

#include "platform/render/gl/gl.h"

namespace platform::gl {

// Defined here so that the header needs no GL types. The destructor must stay in this file as
// well, because unique_ptr needs the complete type to delete it.
struct RenderTarget::Impl {
    GLuint drawFbo = 0, color = 0, depth = 0;  // multisampled (or plain when samples is 0)
    GLuint resolveFbo = 0, resolveColor = 0;   // single-sampled copy for reading
    int samples = 0;
};

RenderTarget::RenderTarget(int width, int height, int samples)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for more samples than the driver offers is a GL error, so the request is lowered: 8
    // with a maximum of 4 becomes 4. Zero gives plain storage.
    impl_->samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    glGenFramebuffers(1, &impl_->drawFbo);
    glGenRenderbuffers(1, &impl_->color);
    glGenRenderbuffers(1, &impl_->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, impl_->color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, impl_->samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, impl_->depth);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, impl_->samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl_->color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, impl_->depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the off-screen framebuffer is incomplete");

    glGenFramebuffers(1, &impl_->resolveFbo);
    glGenRenderbuffers(1, &impl_->resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, impl_->resolveColor);
    // RGBA8 like the drawing buffer and of the same size, as a multisample resolve requires
    // matching formats and rectangles. It has no depth, since only colour is resolved.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl_->resolveColor);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the off-screen resolve framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->drawFbo);
}

RenderTarget::~RenderTarget() {
    // Needs the context that created these objects to be current. Deleting a bound framebuffer
    // returns that binding to the default one.
    glDeleteFramebuffers(1, &impl_->drawFbo);
    glDeleteFramebuffers(1, &impl_->resolveFbo);
    glDeleteRenderbuffers(1, &impl_->color);
    glDeleteRenderbuffers(1, &impl_->depth);
    glDeleteRenderbuffers(1, &impl_->resolveColor);
}

unsigned RenderTarget::framebuffer() const { return impl_->drawFbo; }

void RenderTarget::Present() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl_->resolveFbo);
    // Averages the samples into the resolve buffer. An enabled scissor test also limits blits, so
    // it must be off for the whole picture to arrive.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A single-sampled source may go to a framebuffer of another colour format.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target rectangles are equal, so nothing is scaled and the window must be at least
    // this size to show it all.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->drawFbo);
}

Image RenderTarget::Read() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl_->resolveFbo);
    // The resolve comes first because glReadPixels cannot read from a multisampled framebuffer.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->resolveFbo);
    Image image;
    image.width = width_;
    image.height = height_;
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
    // Rows are packed without padding, matching the stride below; the setting stays in effect
    // after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows start at the bottom.
    image.rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(width_) * 4;
    // Copies the rows in reverse: with a height of 3, image row 0 comes from GL row 2, row 1 from
    // row 1 and row 2 from row 0.
    for (int y = 0; y < height_; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * stride), stride,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->drawFbo);
    return image;
}

}  // namespace platform::gl
