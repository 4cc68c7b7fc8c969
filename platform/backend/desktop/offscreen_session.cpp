#include "platform/backend/desktop/offscreen_session.h"

#include <stdexcept>

#include "platform/backend/desktop/offscreen_context.h"
#include "platform/input/input.h"
#include "platform/render/gl/render_target.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

namespace platform::desktop {

struct OffscreenSession::Impl {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<gl::RenderTarget> target;
    std::unique_ptr<gl::GLRenderer> renderer;
};

OffscreenSession::OffscreenSession() : impl_(std::make_unique<Impl>()) {}

OffscreenSession::~OffscreenSession() {
    if (impl_->context) impl_->context->MakeCurrent();
    impl_->renderer.reset();
    impl_->target.reset();
}

std::unique_ptr<OffscreenSession> OffscreenSession::Open(int width, int height, std::string* why) {
    std::unique_ptr<OffscreenSession> session(new OffscreenSession());
    session->impl_->context = OffscreenContext::Open(why);
    if (!session->impl_->context) return nullptr;
    try {
        session->impl_->target = std::make_unique<gl::RenderTarget>(width, height);
        session->impl_->renderer = std::make_unique<gl::GLRenderer>();
    } catch (const std::exception& e) {
        if (why) *why = e.what();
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

gl::Image OffscreenSession::Read() const {
    impl_->context->MakeCurrent();
    return impl_->target->Read();
}

gl::GLRenderer& OffscreenSession::renderer() { return *impl_->renderer; }
const char* OffscreenSession::contextKind() const { return impl_->context->kind(); }

int RunScreenshot(const std::string& path, int frames, int width, int height) {
    std::string why;
    auto session = OffscreenSession::Open(width, height, &why);
    if (!session) {
        Log::Error("--screenshot: no OpenGL ES 3.0 context: " + why);
        return 1;
    }
    for (int i = 0; i < frames; ++i) session->RunFrame();
    if (!session->Read().WritePng(path)) return 1;
    Log::Info("screenshot written to " + path);
    return 0;
}

}  // namespace platform::desktop
