#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/engine.h"
#include "platform/gui/gui_system.h"
#include "platform/gui/gui_text_metrics.h"
#include "platform/render/gl/batch2d.h"
#include "platform/render/gl/camera_view.h"
#include "platform/render/gl/canvas_pass.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gui_pass.h"
#include "platform/render/gl/mesh_cache.h"
#include "platform/render/gl/projection.h"
#include "platform/render/gl/scaled_target.h"
#include "platform/render/gl/scene_pass.h"
#include "platform/render/gl/text_renderer.h"
#include "platform/render/gl/texture_cache.h"
#include "platform/render/key_light.h"
#include "platform/render/redraw.h"
#include "platform/runtime/application.h"
#include "platform/runtime/time.h"

namespace platform::gl {
namespace {
constexpr int kEvictAfterFrames = 120;

// The renderer's own settings that show in the picture: its light and the scene's share of the
// resolution. The screen's fingerprint cannot see them (they are not the scene's).
uint64_t SettingsState(const LightSettings& light, float sceneScale) {
    const float values[] = {light.direction.x,    light.direction.y, light.direction.z,
                            light.color.x,        light.color.y,     light.color.z,
                            light.sky.x,          light.sky.y,       light.sky.z,
                            light.ground.x,       light.ground.y,    light.ground.z,
                            light.shadowStrength, sceneScale,        static_cast<float>(light.shadowResolution)};
    uint64_t h = 1469598103934665603ull;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x100000001b3ull;
    }
    return h;
}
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
    bool drawOnlyChanges = false;
    bool shadersChecked = false;
    bool drawing = true;  // this frame is drawn
    float sceneScale = 1;
    ScaledTarget scaled;            // the scene's own picture: below full resolution, or kept between frames
    bool sceneKept = false;         // `scaled` holds the scene's last picture
    int targetSamples = -1;         // of the target's framebuffer; -1 until asked
    uint64_t drawnSettings = 0;     // SettingsState of the last drawn frame
    bool keyLightFollowed = false;  // the light's direction is a scene KeyLight's
    Vec3 ownLightDirection;         // the direction it had before, given back when the scene has none

    // The scene's key light, if it has one, sets the angle of the light.
    void FollowKeyLight() {
        LightSettings& light = scene.light();
        if (const KeyLight* key = KeyLight::main()) {
            if (!keyLightFollowed) ownLightDirection = light.direction;
            keyLightFollowed = true;
            light.direction = key->TravelOr(ownLightDirection);
        } else if (keyLightFollowed) {
            keyLightFollowed = false;
            light.direction = ownLightDirection;
        }
    }
};

GLRenderer::GLRenderer(ShaderCheck check) : impl_(std::make_unique<Impl>()) {
    // The shaders are started: sent to the driver now (a browser's WebGL may hold its commands
    // until a later call waits on them), so that it compiles them while the font and the first
    // scene load.
    if (check == ShaderCheck::Later) glFlush();
    impl_->text.Init(Application::assetsPath());
    if (impl_->text.ready()) {
        GUITextMetrics::SetMeasure(
            [this](std::string_view text, int fontSize) { return impl_->text.Measure(text, static_cast<float>(fontSize)); });
    }
    if (check == ShaderCheck::Now) CheckShaders();
    Engine::AddRenderer(*this);
    Redraw::Request();  // nothing of this renderer's is on the screen yet
}

void GLRenderer::CheckShaders() {
    auto& m = *impl_;
    if (m.shadersChecked) return;
    // false: the context is lost and cannot tell; a new renderer is made when it is restored.
    m.shadersChecked = m.batch.CheckShader() && m.scene.CheckShaders();
}

GLRenderer::~GLRenderer() {
    Engine::RemoveRenderer(*this);
    if (impl_->text.ready()) GUITextMetrics::SetMeasure({});
}

void GLRenderer::SetTarget(unsigned framebuffer, int width, int height) {
    if (framebuffer != impl_->framebuffer) impl_->targetSamples = -1;
    impl_->framebuffer = framebuffer;
    impl_->width = std::max(width, 1);
    impl_->height = std::max(height, 1);
}

void GLRenderer::SetDrawOnlyChanges(bool on) { impl_->drawOnlyChanges = on; }
void GLRenderer::SetShaderVariantsWait(bool on) {
    impl_->scene.SetVariantsWait(on);
    impl_->textures.SetPatternsWait(on);
}
bool GLRenderer::drewLastFrame() const { return impl_->drawing; }
void GLRenderer::SetSceneScale(float scale) { impl_->sceneScale = std::clamp(scale, 0.25f, 1.0f); }
float GLRenderer::sceneScale() const { return impl_->sceneScale; }
void GLRenderer::RedrawSceneWhole(bool shadowMapToo) {
    impl_->sceneKept = false;
    impl_->scene.ForgetKept(shadowMapToo);
}

void GLRenderer::RenderScene() {
    auto& m = *impl_;
    CheckShaders();
    m.stats = {};
    // The frame loop runs the GUI passes before this, so everything on the screen is known.
    // After the first picture: a pattern that waited is made, one a frame; the picture changes
    // once it is, or once a cloth's shader is ready.
    const bool baked = m.frame > 0 && m.textures.BakeWaitingPattern();
    m.FollowKeyLight();
    const uint64_t settings = SettingsState(m.scene.light(), m.sceneScale);
    if (baked || m.scene.variantsPending() || m.textures.patternsWaiting() || settings != m.drawnSettings) Redraw::Request();
    m.drawing = !m.drawOnlyChanges || Redraw::Due();
    if (!m.drawing) return;
    m.drawnSettings = settings;
    m.meshes.BeginFrame(++m.frame);
    // Below full resolution the scene goes to a smaller framebuffer, stretched over the target
    // before the canvas is drawn. Over a target without multisampling it goes to one of the same
    // size, copied over: the picture is kept, and only what changed is drawn again.
    if (m.targetSamples < 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
        glGetIntegerv(GL_SAMPLES, &m.targetSamples);
    }
    const bool scaled = m.sceneScale < 0.999f;
    const bool own = scaled || m.targetSamples == 0;
    const int width = scaled ? std::max(1, static_cast<int>(std::lround(m.width * m.sceneScale))) : m.width;
    const int height = scaled ? std::max(1, static_cast<int>(std::lround(m.height * m.sceneScale))) : m.height;
    if (own && m.scaled.Ensure(width, height)) m.sceneKept = false;
    if (baked) m.sceneKept = false;  // a pattern drawn plain until now
    glBindFramebuffer(GL_FRAMEBUFFER, own ? m.scaled.framebuffer() : m.framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const auto cameras = SceneCameras();
    if (cameras.empty()) {
        glClearColor(0.08f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // One camera's picture is followed from frame to frame; more are drawn whole.
    const bool kept = own && m.sceneKept && cameras.size() == 1;
    for (const auto& camera : cameras) {
        m.scene.Draw(camera, width, height, Time::time(), kept);
        m.stats.drawCalls += m.scene.stats().drawCalls;
        m.stats.triangles += m.scene.stats().triangles;
        m.stats.particles += m.scene.stats().particles;
        m.stats.sceneItems += m.scene.stats().items;
        m.stats.roomItems += m.scene.stats().roomItems;
        m.stats.sceneDrawnShare = std::max(m.stats.sceneDrawnShare, m.scene.stats().drawnShare);
    }
    m.sceneKept = own && cameras.size() == 1;
    if (own && !scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.scaled.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.framebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
        glViewport(0, 0, m.width, m.height);
    } else if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
        glViewport(0, 0, m.width, m.height);
        float projection[16];
        Ortho(0, static_cast<float>(m.width), 0, static_cast<float>(m.height), projection);
        m.batch.Begin(projection);
        m.batch.Rect(m.scaled.color(), 0, 0, static_cast<float>(m.width), static_cast<float>(m.height), Color::White());
        m.batch.End();
        m.stats.drawCalls += m.batch.drawCalls();
    }
    m.canvas.Draw(m.width, m.height);
    m.stats.drawCalls += m.batch.drawCalls();
    if (m.frame % kEvictAfterFrames == 0) m.meshes.Evict(kEvictAfterFrames);
}

void GLRenderer::RenderGui() {
    auto& m = *impl_;
    CheckShaders();
    if (!m.drawing) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    glViewport(0, 0, m.width, m.height);
    m.gui.Draw(GUISystem::drawCommands(), m.width, m.height);
    m.stats.drawCalls += m.batch.drawCalls();
    if (m.drawOnlyChanges) Redraw::Drawn();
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
