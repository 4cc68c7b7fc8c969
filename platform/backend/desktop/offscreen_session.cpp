/*
 * Owns an off-screen GL context with a render target and a renderer, and runs engine frames into
 * it. Open builds them in that order, since the later two need a current context, and the
 * destructor releases them in reverse. The methods that touch GL first make the session's own
 * context current, so another context may have been used in between. RunScreenshot drives a
 * session for a number of frames, times them and writes the last picture to a PNG.
 */
#include "platform/backend/desktop/offscreen_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/backend/desktop/offscreen_context.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/render_target.h"
#include "platform/runtime/log.h"

namespace platform::desktop {

struct OffscreenSession::Impl {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<gl::RenderTarget> target;
    std::unique_ptr<gl::GLRenderer> renderer;
};

OffscreenSession::OffscreenSession() : impl_(std::make_unique<Impl>()) {}

OffscreenSession::~OffscreenSession() {
    // GL objects must be deleted in the context they belong to. A session whose Open failed early
    // has no context, and then there is nothing to delete.
    if (impl_->context) impl_->context->MakeCurrent();
    impl_->renderer.reset();
    impl_->target.reset();
}

std::unique_ptr<OffscreenSession> OffscreenSession::Open(int width, int height, std::string* why, int samples) {
    // The constructor is private, so make_unique cannot reach it. Each early return below destroys
    // the session with whatever it holds so far.
    std::unique_ptr<OffscreenSession> session(new OffscreenSession());
    std::string contextWhy;
    session->impl_->context = OffscreenContext::Open(&contextWhy);
    if (!session->impl_->context) {
        if (why) *why = "no OpenGL ES 3.0 context: " + contextWhy;
        return nullptr;
    }
    // A size beyond the renderer's largest image is the size's fault, not the framebuffer's.
    GLint largest = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The smaller of the two limits counts: with 16384 for renderbuffers and 8192 for the
    // viewport, the largest width is 8192.
    int limitW = std::min<int>(largest, viewport[0]), limitH = std::min<int>(largest, viewport[1]);
    // A limit of 0 means the query gave no answer, so the check is skipped and the render target
    // decides.
    if (limitW > 0 && limitH > 0 && (width > limitW || height > limitH)) {
        if (why)
            *why = "--size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is larger than this renderer's largest image, " + std::to_string(limitW) + "x" + std::to_string(limitH);
        return nullptr;
    }
    try {
        session->impl_->target = std::make_unique<gl::RenderTarget>(width, height, samples);
        session->impl_->renderer = std::make_unique<gl::GLRenderer>();
    } catch (const std::exception& e) {
        if (why)
            *why = "cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " image (--size): " + e.what();
        return nullptr;
    }
    session->impl_->renderer->SetTarget(session->impl_->target->framebuffer(), width, height);
    Screen::SetSize(width, height);
    return session;
}

void OffscreenSession::RunFrame(float deltaTime) {
    impl_->context->MakeCurrent();
    Engine::RunFrame(deltaTime);
}

void OffscreenSession::Finish() {
    impl_->context->MakeCurrent();
    glFinish();
}

gl::Image OffscreenSession::Read() const {
    impl_->context->MakeCurrent();
    return impl_->target->Read();
}

gl::GLRenderer& OffscreenSession::renderer() { return *impl_->renderer; }
const char* OffscreenSession::contextKind() const { return impl_->context->kind(); }

int RunScreenshot(const std::string& path, int frames, int width, int height, const std::function<void(int)>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::string why;
    auto session = OffscreenSession::Open(width, height, &why);
    if (!session) {
        Log::Error("--screenshot: " + why);
        return 1;
    }
    // Starting from `start` makes the first frame's time include opening the session.
    auto mark = start;
    double first = 0, rest = 0;
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(i);
        session->RunFrame();
        // GL calls may return before the drawing is done; without this wait the times would cover
        // only the issuing of commands.
        session->Finish();
        const auto now = Clock::now();
        (i == 0 ? first : rest) += std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    }
    if (!session->Read().WritePng(path)) return 1;
    char timing[160];
    if (frames > 1)
        std::snprintf(timing, sizeof timing, "first frame %.1f ms, then %.1f ms per frame", first, rest / (frames - 1));
    else std::snprintf(timing, sizeof timing, "first frame %.1f ms", first);
    Log::Info("screenshot " + std::to_string(width) + "x" + std::to_string(height) + " written to " + path + " (" +
              session->contextKind() + "; " + timing + ")");
    return 0;
}

}  // namespace platform::desktop
