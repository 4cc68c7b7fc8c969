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
//
// Hierarchy walks. Activation and deactivation (SetActive, SetParent), Awake (AddComponent, a
// scene load, Instantiate) and destroys (DestroyImmediate, the destroys of step 8, a scene that
// closes) walk a hierarchy and call behaviours on the way. What their callbacks do to the
// hierarchy (add, remove, reparent, activate, deactivate, destroy) takes effect so:
// - A walk visits the hierarchy as it stood when it began: the components and children each
//   object had then, in order. Before each call it looks again. An object or component destroyed
//   meanwhile hears nothing more; a child moved to another parent meanwhile is left to the walk
//   of that move; an object whose activity a callback has changed (deactivated while being
//   activated, or the reverse) is left, with its children, to the walk that changed it. So an
//   object deactivated during the activation walk is not enabled, and no object stays active
//   under an inactive parent.
// - Objects and components added during a walk are not visited by it: they get their callbacks
//   once, from their own AddComponent, SetParent or SetActive (one parented under an inactive
//   object is awoken when that object is activated).
// - A destroy marks the whole hierarchy destroyed before the first callback. From then on its
//   objects take part in no other walk (activating one changes its flags only), neither move nor
//   take children (SetParent logs an error), and destroying one again does nothing. Then its
//   behaviours hear OnDisable (if enabled) and OnDestroy (if awoken) exactly once, the children's
//   first (the last child first); components added during those callbacks are never awoken. An
//   object's Refs turn false once its own callbacks are over.
// - What is destroyed during a walk is deleted when the outermost walk ends, so no walk meets
//   freed memory (an object may DestroyImmediate itself in its own callbacks). Until then it stays
//   listed in its scene's objects and its parent's children, destroyed(); the searches skip it.
//   The destroys of step 8 are one such walk: destroying N objects in a frame costs O(N).
//   Destroys asked for during step 8 are due in the next frame's. Outside a walk (in Update, say)
//   DestroyImmediate is a walk of its own: the object is deleted when it returns.
// - A scene that closes marks all its objects, then disables every enabled behaviour, then
//   destroys every awoken one, in creation order; objects made by those callbacks follow the
//   same way.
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
