#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <string>

#include "platform/gui/gui_system.h"
#include "platform/gui/gui_text_metrics.h"
#include "platform/render/gl/batch2d.h"
#include "platform/render/gl/camera_view.h"
#include "platform/render/gl/canvas_pass.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gui_pass.h"
#include "platform/render/gl/mesh_cache.h"
#include "platform/render/gl/scene_pass.h"
#include "platform/render/gl/text_renderer.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/runtime/application.h"
#include "platform/engine/engine.h"
#include "platform/runtime/time.h"

namespace platform::gl {
namespace {
constexpr int kEvictAfterFrames = 120;
}  // namespace

struct GLRenderer::Impl {
    TextureCache textures;
    MeshCache meshes;
    TextRenderer text;
    Batch2D batch;
    ScenePass scene{meshes, textures};
    CanvasPass canvas{batch, text, textures};
    GuiPass gui{batch, text, textures};
    unsigned framebuffer = 0;
    int width = 1, height = 1;
    int frame = 0;
    FrameStats stats;
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {
    impl_->text.Init(Application::assetsPath());
    if (impl_->text.ready()) {
        GUITextMetrics::SetMeasure([this](std::string_view text, int fontSize) {
            return impl_->text.Measure(text, static_cast<float>(fontSize));
        });
    }
    Engine::AddRenderer(*this);
}

GLRenderer::~GLRenderer() {
    Engine::RemoveRenderer(*this);
    if (impl_->text.ready()) GUITextMetrics::SetMeasure({});
}

void GLRenderer::SetTarget(unsigned framebuffer, int width, int height) {
    impl_->framebuffer = framebuffer;
    impl_->width = std::max(width, 1);
    impl_->height = std::max(height, 1);
}

void GLRenderer::RenderScene() {
    auto& m = *impl_;
    m.stats = {};
    m.meshes.BeginFrame(++m.frame);
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    glViewport(0, 0, m.width, m.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const auto cameras = SceneCameras();
    if (cameras.empty()) {
        glClearColor(0.08f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const auto& camera : cameras) {
        m.scene.Draw(camera, m.width, m.height, Time::time());
        m.stats.drawCalls += m.scene.stats().drawCalls;
        m.stats.triangles += m.scene.stats().triangles;
        m.stats.particles += m.scene.stats().particles;
    }
    m.canvas.Draw(m.width, m.height);
    m.stats.drawCalls += m.batch.drawCalls();
    if (m.frame % kEvictAfterFrames == 0) m.meshes.Evict(kEvictAfterFrames);
}

void GLRenderer::RenderGui() {
    auto& m = *impl_;
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    glViewport(0, 0, m.width, m.height);
    m.gui.Draw(GUISystem::drawCommands(), m.width, m.height);
    m.stats.drawCalls += m.batch.drawCalls();
}

const FrameStats& GLRenderer::lastFrame() const { return impl_->stats; }

bool GLRenderer::SoftwareContext() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}
LightSettings& GLRenderer::light() { return impl_->scene.light(); }

}  // namespace platform::gl
