/*
 * Owns an off-screen framebuffer with a colour texture and a depth renderbuffer, rebuilt by Ensure
 * when the requested size differs from the present one.
 */
#include "platform/render/gl/scaled_target.h"

#include <stdexcept>
#include <utility>

namespace platform::gl {

ScaledTarget::~ScaledTarget() { Release(); }

void ScaledTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release harmless and force the next Ensure to build anew.
    fbo_ = depth_ = 0;
    color_ = Texture();
}

bool ScaledTarget::Ensure(int width, int height) {
    if (fbo_ && color_.width() == width && color_.height() == height) return false;
    Release();
    color_ = Texture::FromRgba(width, height, nullptr);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    // The new framebuffer stays bound after a rebuild, whereas an early return leaves the binding
    // untouched; callers must bind what they need.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the framebuffer of the scaled scene is incomplete");
    return true;
}

}  // namespace platform::gl
