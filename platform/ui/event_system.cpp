#include "platform/ui/event_system.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_capture.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {
namespace {

// Presses on the same object this close together count as one multiple click.
constexpr float kMultiClickSeconds = 0.3f;

struct State {
    PointerEventData data;
    bool pressing = false;
    Vec2 lastPosition;
    bool overUI = false;
    int overUIFrame = -1;  // the frame overUI was found in
    float dragThreshold = 10;
    std::vector<Ref<SceneObject>> hovered;  // the entered objects, innermost first
    Ref<SceneObject> lastPress;             // the object that took the previous press
    int lastFrame = -1;
};

State& S() {
    static State& state = *new State;  // engine services live for the whole process
    return state;
}

template <PointerHandlerInterface Handler>
bool HasHandler(const SceneObject& o) {
    for (auto& c : o.components())
        if (ComponentCast<Handler>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// A component's handler of one kind (null: none), and the report sent to it.
using HandlerCast = void* (*)(Component*);
using Report = void (*)(void* handler, PointerEventData&);

// Execute's loop, one copy for every kind of handler.
void ExecuteOn(const Ref<SceneObject>& target, PointerEventData& data, HandlerCast cast, Report report, const char* what) {
    if (!target) return;
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components())
        if (cast(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            report(cast(c), data);
        } catch (const std::exception& e) {
            Log::Error(std::string("UI ") + what + " handler of '" + c->GetName() + "' failed: " + e.what());
        }
    }
}

// Sends the report to every active, enabled Handler on the object.
template <PointerHandlerInterface Handler, void (Handler::*Method)(PointerEventData&)>
void Execute(const Ref<SceneObject>& target, PointerEventData& data, const char* what) {
    ExecuteOn(
        target, data, [](Component* c) -> void* { return ComponentCast<Handler>(c); },
        [](void* handler, PointerEventData& d) { (static_cast<Handler*>(handler)->*Method)(d); }, what);
}

// The object itself or its first parent with a Handler, or null.
template <typename Handler>
Ref<SceneObject> HandlerAbove(const Ref<SceneObject>& start) {
    for (const Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (HasHandler<Handler>(t->sceneObject())) return Ref<SceneObject>(&t->sceneObject());
    return {};
}

// The object or one of its parents carries an active PointerCapture.
bool CapturedBy(const Ref<SceneObject>& under) {
    for (const Transform* t = under ? &under->transform() : nullptr; t; t = t->parent())
        if (auto* capture = t->sceneObject().GetComponent<PointerCapture>(); capture && capture->isActiveAndEnabled())
            return true;
    return false;
}

bool IsAncestorOrSelf(const SceneObject& ancestor, const SceneObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->sceneObject() == &ancestor) return true;
    return false;
}

// Moves the pointer into `entered` (null: out of everything): exit reports for the objects it
// leaves, innermost first, then enter reports for the new ones, innermost first.
void MoveOver(const Ref<SceneObject>& entered) {
    State& s = S();
    PointerEventData& d = s.data;
    if (entered && d.pointerEnter == entered) return;
    std::vector<Ref<SceneObject>> stay;
    std::vector<Ref<SceneObject>> leave;
    for (auto& h : s.hovered) (h && entered && IsAncestorOrSelf(*h, *entered) ? stay : leave).push_back(h);
    s.hovered = stay;
    for (auto& h : leave) Execute<IPointerExitHandler, &IPointerExitHandler::OnPointerExit>(h, d, "pointer exit");
    d.pointerEnter = entered;
    if (!entered) return;
    std::vector<Ref<SceneObject>> fresh;
    for (const Transform* t = &entered->transform(); t; t = t->parent()) {
        Ref<SceneObject> o(&t->sceneObject());
        if (std::find(stay.begin(), stay.end(), o) != stay.end()) break;
        fresh.push_back(o);
    }
    s.hovered.insert(s.hovered.begin(), fresh.begin(), fresh.end());
    for (auto& o : fresh) Execute<IPointerEnterHandler, &IPointerEnterHandler::OnPointerEnter>(o, d, "pointer enter");
}

void Release(const Ref<SceneObject>& under, bool mayClick) {
    State& s = S();
    PointerEventData& d = s.data;
    d.Reset();
    Execute<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(d.pointerPress, d, "pointer up");
    if (mayClick && d.eligibleForClick && d.pointerPress && HandlerAbove<IPointerClickHandler>(under) == d.pointerPress)
        Execute<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>(d.pointerPress, d, "pointer click");
    if (d.dragging) Execute<IEndDragHandler, &IEndDragHandler::OnEndDrag>(d.pointerDrag, d, "end drag");
    s.lastPress = d.pointerPress;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    s.pressing = false;
    MoveOver(nullptr);
}

void Press(const Ref<SceneObject>& under, Vec2 position) {
    State& s = S();
    PointerEventData& d = s.data;
    d.Reset();
    d.delta = {};
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.dragging = false;
    MoveOver(under);
    d.rawPointerPress = under;
    Ref<SceneObject> pressed = HandlerAbove<IPointerDownHandler>(under);
    if (pressed) Execute<IPointerDownHandler, &IPointerDownHandler::OnPointerDown>(pressed, d, "pointer down");
    else pressed = HandlerAbove<IPointerClickHandler>(under);
    const float now = Time::unscaledTime();
    if (pressed && pressed == s.lastPress && now - d.clickTime < kMultiClickSeconds) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.pointerDrag = HandlerAbove<IDragHandler>(under);
    s.pressing = true;
}

void Drag() {
    State& s = S();
    PointerEventData& d = s.data;
    if (!d.pointerDrag) return;
    if (!d.dragging) {
        const Vec2 moved = d.position - d.pressPosition;
        if (moved.x * moved.x + moved.y * moved.y <= s.dragThreshold * s.dragThreshold) return;
        d.dragging = true;
        d.Reset();
        Execute<IBeginDragHandler, &IBeginDragHandler::OnBeginDrag>(d.pointerDrag, d, "begin drag");
    }
    if (d.delta.x == 0 && d.delta.y == 0) return;
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
        d.Reset();
        Execute<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(d.pointerPress, d, "pointer up");
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    d.Reset();
    Execute<IDragHandler, &IDragHandler::OnDrag>(d.pointerDrag, d, "drag");
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 p) {
    std::vector<Graphic*> hits;
    auto graphics = Canvas::GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(p)) hits.push_back(*it);
    return hits;
}

bool EventSystem::IsPointerOverUI() {
    State& s = S();
    if (s.overUIFrame != Time::frameCount()) {  // the pointer was idle: nothing looked yet
        const Vec3 p = Input::PointerPosition();
        s.overUI = !RaycastAll({p.x, p.y}).empty();
        s.overUIFrame = Time::frameCount();
    }
    return s.overUI;
}

float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float pixels) { S().dragThreshold = std::max(pixels, 0.0f); }

void EventSystem::Process() {
    State& s = S();
    // A restarted clock (Engine::Reset) begins a new run: nothing of the old one carries over.
    if (Time::frameCount() < s.lastFrame) {
        const float threshold = s.dragThreshold;
        s = State{};
        s.dragThreshold = threshold;
    }
    s.lastFrame = Time::frameCount();

    const Vec3 p = Input::PointerPosition();
    const Vec2 position{p.x, p.y};
    PointerEventData& d = s.data;
    d.delta = position - s.lastPosition;
    d.position = position;
    s.lastPosition = position;

    // An idle pointer reaches no handler: skip the walk over every graphic.
    if (!Input::RawPointerDown() && !s.pressing) return;

    auto hits = RaycastAll(position);
    const Ref<SceneObject> under = hits.empty() ? Ref<SceneObject>() : Ref<SceneObject>(&hits.front()->sceneObject());
    s.overUI = static_cast<bool>(under);
    s.overUIFrame = Time::frameCount();

    if (Input::RawPointerDown()) {
        if (s.pressing) Release(under, false);  // pressed again without a frame in between
        if (CapturedBy(under)) Input::CaptureGesture();
        Press(under, position);
    } else if (s.pressing && Input::RawPointerHeld()) {
        MoveOver(under);
        Drag();
    } else if (s.pressing && !Input::RawPointerHeld()) {
        Release(under, true);
    }
}

}  // namespace platform
