/*
 * Turns the frame's pointer input into GUI events and runs OnGUI for each, with a Layout pass
 * before every event and Repaint last. PassScope prepares and restores the shared state around a
 * pass, and CallWithLayout gives each callback its own layout. Control ids restart at 1 in each
 * pass, so a control keeps its id between passes only if the same controls are called in the same
 * order.
 */
#include "platform/gui/gui_system.h"

#include <vector>

#include "platform/gui/gui_state.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene.h"

namespace platform {
namespace gui_detail {

GUIState& State() {
    static GUIState& state = *new GUIState;  // lives for the whole process, like the other services
    return state;
}

}  // namespace gui_detail

namespace {
using gui_detail::State;

// Ends the pass even when an OnGUI call throws.
class PassScope {
public:
    PassScope(GUIEventType type, Vec2 mouse) : type_(type), mouse_(mouse) {
        auto& s = State();
        s.event = {type, mouse};
        s.nextControlId = 1;
        if (type == GUIEventType::Repaint) s.painting.clear();
    }
    ~PassScope() {
        auto& s = State();
        // Until this swap drawCommands() still returns the previous repaint, so a half-built list
        // is not seen while the pass runs.
        if (type_ == GUIEventType::Repaint) s.painted.swap(s.painting);
        // Tests the type the pass began with, since a control may have changed the event to Used.
        if (type_ == GUIEventType::MouseUp) s.hotControl = 0;  // a release frees the pointer in any case
        s.event = {GUIEventType::Layout, mouse_};
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    GUIEventType type_;
    Vec2 mouse_;
};

void CallWithLayout(const std::function<void()>& onGUI) {
    auto& s = State();
    s.layout.Begin({0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    try {
        onGUI();
    } catch (...) {
        // Drops the groups the exception left open; the imbalance is expected here, so it is not
        // logged.
        s.layout.End();
        throw;
    }
    if (!s.layout.End()) Log::Error("GUI Error: a layout group was begun and not ended");
}

void RunBehaviours(GUIEventType type, Vec2 mouse) {
    PassScope pass(type, mouse);
    Scene::Active().ForEachGUIBehaviour([](Behaviour& b) { CallWithLayout([&b] { b.OnGUI(); }); });
}

}  // namespace

Vec2 GUISystem::PointerPosition() {
    const Vec3 p = Input::PointerPosition();
    // Input counts y up from the bottom edge: at a height of 1170, y 1000 becomes 170.
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

void GUISystem::RunFrame() {
    auto& s = State();
    const Vec2 mouse = PointerPosition();
    std::vector<GUIEventType> events;
    if (Input::RawPointerDown()) {
        events.push_back(GUIEventType::MouseDown);
    } else if (Input::RawPointerHeld() && s.pointerKnown && mouse != s.lastPointer) {
        // Movement needs an earlier position to compare with, so the first frame after a reset
        // gives no drag; a press that also moved is reported as MouseDown alone.
        events.push_back(GUIEventType::MouseDrag);
    }
    if (Input::RawPointerUp()) events.push_back(GUIEventType::MouseUp);
    // No pointer at all: nothing can be pressed (the input may have been reset under a press).
    if (!Input::RawPointerHeld() && !Input::RawPointerUp()) s.hotControl = 0;
    events.push_back(GUIEventType::Repaint);
    s.lastPointer = mouse;
    s.pointerKnown = true;

    for (GUIEventType type : events) {
        // In a frame with a press each behaviour's OnGUI runs four times: Layout, MouseDown,
        // Layout, Repaint.
        RunBehaviours(GUIEventType::Layout, mouse);
        RunBehaviours(type, mouse);
    }
}

void GUISystem::RunPass(GUIEventType type, Vec2 mousePosition, const std::function<void()>& onGUI) {
    PassScope pass(type, mousePosition);
    CallWithLayout(onGUI);
}

const GUIDrawList& GUISystem::drawCommands() { return State().painted; }
int GUISystem::hotControl() { return State().hotControl; }

void GUISystem::Reset() {
    auto& s = State();
    // Assigns into the existing object, so references obtained from State() stay valid.
    s = gui_detail::GUIState{};
}

const char* GUIEventTypeName(GUIEventType type) {
    switch (type) {
        case GUIEventType::Layout: return "Layout";
        case GUIEventType::MouseDown: return "MouseDown";
        case GUIEventType::MouseUp: return "MouseUp";
        case GUIEventType::MouseDrag: return "MouseDrag";
        case GUIEventType::Repaint: return "Repaint";
        case GUIEventType::Used: return "Used";
    }
    return "Layout";
}

GUIEvent& GUIEvent::current() { return State().event; }

}  // namespace platform
