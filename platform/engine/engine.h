#pragma once
// The frame loop. Engine::RunFrame (engine.cpp) calls each step by name, in this order:
//   1. time advances; the pointer state is latched
//   2. Start for behaviours not yet started, in scene order
//   3. input: the UI's pointer dispatch (EventSystem), then the press-on-collider notification
//   4. Start for behaviours not yet started (made or enabled by step 3), then Update, in scene
//      order
//   5. routines whose wait is over resume
//   6. animation: tweens, then animators, then particles; audio voices follow
//   7. drawing: the immediate-mode GUI passes run; each renderer draws the 3D scene and the
//      canvas, then each renderer draws the GUI
//   8. due destroys, then a requested scene load
// A backend that draws adds its renderer; the headless backend has none.
//
// Step 2 is there for the first frame of a scene: a press can arrive in it (a click while the
// window opens, a tap before the page's first frame, a press right after a retry's reload), and
// handlers may rely on what Start collects, as the game manager's starting tap relies on the
// player found in its Start. So no behaviour receives a pointer event before its Start, the
// order engines usually keep; the game code stays as it is.
namespace platform {

// What a backend's renderer does in step 7.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderScene() = 0;  // the 3D scene as its cameras see it, then the UI canvas
    virtual void RenderGui() = 0;    // the draw commands of the frame's GUI repaint pass
};

class Engine {
public:
    static void RunFrame(float unscaledDelta);
    // Clears the clock, input, routines and the loaded scene, and stops every voice (tests and
    // restarts).
    static void Reset();

    // A renderer draws in every frame from AddRenderer until RemoveRenderer, after those added
    // before it.
    static void AddRenderer(FrameRenderer& renderer);
    static void RemoveRenderer(FrameRenderer& renderer);
};

}  // namespace platform
