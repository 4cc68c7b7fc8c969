#pragma once
// GLRenderer: draws the frame with OpenGL ES 3.0 (WebGL 2): the 3D scene as its cameras see it,
// then the UI canvas, then the immediate-mode GUI. While it exists it is one of the frame loop's
// renderers (engine.h), drawing into its target. A backend that owns a GL context makes one; the
// headless backend does not. Needs the context current for its whole life.
//
// A backend whose screen keeps its picture between frames may have it draw only the frames that
// differ (SetDrawOnlyChanges, see redraw.h), and the 3D scene at a share of the target's
// resolution (SetSceneScale; the canvas and GUI stay sharp at full resolution). Where its target
// has no multisampling (software GL) or the scene is scaled, the scene is drawn into a picture
// of its own that is kept between frames, and only the part of it that changed is drawn again
// (scene_damage.h) before it is copied to the target under the canvas and GUI.
#include <memory>

#include "platform/engine/engine.h"

namespace platform::gl {

struct LightSettings;

struct FrameStats {
    int drawCalls = 0;  // issued (the 3D scene's only where its picture changed)
    int triangles = 0;
    int particles = 0;
    int sceneItems = 0;         // the calls a whole picture of the 3D scene takes, its shadow map aside
    int roomItems = 0;          // of those, the still furniture and walls
    float sceneDrawnShare = 0;  // of the 3D scene's pixels, the share drawn again (1: all)
};

class GLRenderer final : public FrameRenderer {
public:
    // Whether the constructor waits for the driver to compile the shaders (and throws when the
    // context cannot run them), or only starts them: the driver compiles while the caller goes
    // on (the web page loads its first scene meanwhile), and CheckShaders waits, at the latest
    // when the first frame is drawn.
    enum class ShaderCheck { Now, Later };
    // Starts the shaders, loads the font and joins the frame loop. Throws std::runtime_error
    // when the context cannot run the shaders (with ShaderCheck::Later, from CheckShaders).
    explicit GLRenderer(ShaderCheck check = ShaderCheck::Now);
    // Waits for the shaders the constructor started; throws std::runtime_error with the
    // driver's log when one does not compile or link. Nothing to do once they are checked.
    void CheckShaders();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // The framebuffer (0: the window's) and its size in pixels.
    void SetTarget(unsigned framebuffer, int width, int height);

    // Draws a frame only when Redraw says it differs from the last one drawn.
    void SetDrawOnlyChanges(bool on);
    // The cloth shader variants are compiled after the first frame (by the driver in the
    // background where it can), the cloth drawn with the plain lit shader until they are ready,
    // and the room's patterns baked after it, one a frame (plain until then): the first picture
    // comes sooner. Off (the default: screenshots, render tests), each is made when first drawn.
    void SetShaderVariantsWait(bool on);
    // Whether the last frame was drawn (always, unless drawing only changes).
    bool drewLastFrame() const;
    // The share of the target's width and height the 3D scene is drawn at, 0.25..1.
    void SetSceneScale(float scale);
    float sceneScale() const;

    // The next frame draws the 3D scene whole, as if its picture had not been kept, and with
    // `shadowMapToo` its shadow map as well (a test compares the two; the benchmark times it).
    void RedrawSceneWhole(bool shadowMapToo = true);

    // The two halves of a frame, as the frame loop calls them.
    void RenderScene() override;
    void RenderGui() override;

    const FrameStats& lastFrame() const;
    // The current context is a software rasterizer (Mesa's llvmpipe and the like), where
    // multisampling costs more than it gives.
    static bool SoftwareContext();
    LightSettings& light();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::gl
