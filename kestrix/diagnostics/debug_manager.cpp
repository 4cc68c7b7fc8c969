/*
 * Runs a debug panel that shows or hides gizmo objects, deletes saved preferences and changes the
 * game's time scale. Opening the panel attaches a listener to the slider, through which slider
 * changes reach OnTimeScaleValueChanged; closing the panel or destroying this object takes it off
 * again. Closing leaves the time scale and the gizmos as they are. A missing UI reference skips
 * only the step that needs it.
 */
#include "kestrix/diagnostics/debug_manager.h"

#include "platform/object/reflect.h"
#include "platform/runtime/culture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"

using platform::Culture;
using platform::Log;
using platform::Ref;
using platform::Time;

// The listener id and listenedSlider are not copied. They describe a subscription that calls back
// into the source object, so a copy carrying them would skip attaching its own listener and could
// remove the source's.
DebugManager::DebugManager(const DebugManager& other)
    : platform::Behaviour(other),
      gizmosText(other.gizmosText),
      gizmosVisibility(other.gizmosVisibility),
      onGizmosVisibilityChange(other.onGizmosVisibilityChange),
      gizmoObjects(other.gizmoObjects),
      onDataReset(other.onDataReset),
      debugPanel(other.debugPanel),
      lastActionText(other.lastActionText),
      timeScaleText(other.timeScaleText),
      timeScaleSlider(other.timeScaleSlider),
      levelNameText(other.levelNameText) {}

// Logs an error naming the field when the reference yields no object, and returns null so that the
// caller can skip that step and carry on.
template <typename T>
T* DebugManager::Required(const Ref<T>& ref, const char* field) const {
    T* object = ref.get();
    if (!object) Log::Error(std::string("DebugManager: ") + field + " is not set!!");
    return object;
}

void DebugManager::UpdateLastActionText(const std::string& lastAction) {
    // This text is optional: unlike the fields fetched through Required, its absence is not
    // logged.
    if (lastActionText) lastActionText->text = "Last Action\n" + lastAction;
}

void DebugManager::OpenDebugMenu() {
    if (auto* panel = Required(debugPanel, "debugPanel")) panel->SetActive(true);
    // Applies the stored state to the objects again without raising onGizmosVisibilityChange.
    ChangeGizmoVisibility(gizmosVisibility == DebugState::On);
    ChangeTimeScaleInteractivity(true);
    UpdateLastActionText("Debug Panel Opened");
}

void DebugManager::CloseDebugMenu() {
    if (auto* panel = Required(debugPanel, "debugPanel")) panel->SetActive(false);
    ChangeTimeScaleInteractivity(false);
    UpdateLastActionText("Debug Panel Closed");
}

void DebugManager::ChangeGizmoVisibility(bool visibility) {
    // A copy: activating an object may run code that edits the list.
    const auto objects = gizmoObjects;
    for (const auto& gizmo : objects)
        if (gizmo) gizmo->SetActive(visibility);
}

// The new state is stored before the event is raised, so handlers already see it. The objects are
// switched after the event, from a list copied at that point, so a handler's edits to gizmoObjects
// still count.
void DebugManager::ToggleGizmosVisibility() {
    gizmosVisibility = gizmosVisibility == DebugState::On ? DebugState::Off : DebugState::On;
    const bool on = gizmosVisibility == DebugState::On;
    if (auto* caption = Required(gizmosText, "gizmosText")) caption->text = std::string("Gizmos\n") + (on ? "ON" : "OFF");
    onGizmosVisibilityChange.Invoke(gizmosVisibility);
    ChangeGizmoVisibility(on);
    UpdateLastActionText(std::string("Toggle Gizmos Visibility to <b>") + DebugStateName(gizmosVisibility) + "</b>");
}

void DebugManager::ResetSavedData() {
    // Deletion comes before the event, so whatever the handlers save in response is kept.
    platform::Preferences::DeleteAll();
    onDataReset.Invoke();
    UpdateLastActionText("Reset saved data");
}

// An id of 0 means no listener is attached. Opening twice with the same slider keeps the one
// listener; if the field now refers to another slider, the old listener comes off, the id returns
// to 0 and the last block attaches a new one.
void DebugManager::ChangeTimeScaleInteractivity(bool interactable) {
    if (!timeScaleSlider) return;
    timeScaleSlider->interactable = interactable;
    // Take the listener off the slider it was attached to (the field may have changed since).
    if (timeScaleListener != 0 && (!interactable || !(listenedSlider == timeScaleSlider))) {
        if (listenedSlider) listenedSlider->onValueChanged.RemoveListener(timeScaleListener);
        timeScaleListener = 0;
        listenedSlider = nullptr;
    }
    if (interactable && timeScaleListener == 0) {
        // The listener holds a handle, not this object: it does nothing once this is destroyed.
        timeScaleListener =
            timeScaleSlider->onValueChanged.AddListener([self = Ref<DebugManager>(this)](const float& value) {
                if (self) self->OnTimeScaleValueChanged(value);
            });
        listenedSlider = timeScaleSlider;
    }
}

void DebugManager::OnTimeScaleValueChanged(float value) {
    value = value > 0 ? value : 0;  // also takes a NaN to 0
    Time::setTimeScale(value);
    // Only the text is shortened to one decimal; the scale set above keeps its full value.
    const std::string shown = Culture::Current().FormatFixed(value, 1);
    if (auto* text = Required(timeScaleText, "timeScaleText")) text->text = "Current Time Scale : " + shown;
    UpdateLastActionText("Time Scale set to : " + shown);
}

void DebugManager::ResetTimeScale() {
    // Set directly, so the reset works even without a slider or an attached listener. If SetValue
    // does notify the listener, that sets 1 again, and the reset message written last still
    // stands.
    Time::setTimeScale(1);
    if (auto* slider = Required(timeScaleSlider, "timeScaleSlider")) slider->SetValue(1);
    if (auto* text = Required(timeScaleText, "timeScaleText")) text->text = "Current Time Scale : 1.0";
    UpdateLastActionText("Time Scale reset to : 1.0");
}

void DebugManager::SetCurrentLevelName(const std::string& levelName) {
    if (auto* text = Required(levelNameText, "levelNameText")) text->text = levelName;
}

void DebugManager::OnDestroy() {
    // Uses listenedSlider, since timeScaleSlider may by now refer to a different slider than the
    // one holding the listener.
    if (timeScaleListener != 0 && listenedSlider) listenedSlider->onValueChanged.RemoveListener(timeScaleListener);
    timeScaleListener = 0;
}

TIDYFOLD_REFLECT_CLASS(DebugManager)
