#pragma once
// DebugManager: the scene component behind the in-game debug menu. Its public operations are
// wired to the menu's controls in the scene: open and close the debug panel, switch the gizmo
// objects on and off, clear the preferences store, set the time scale from a slider and reset it,
// show a level name. The last action taken is shown in an optional text label.
//
// The slider drives the time scale only while the menu is open: opening attaches
// OnTimeScaleValueChanged to its value-changed event (once, however often the menu is opened)
// and closing detaches it. The texts use the current culture's decimal separator, except the
// fixed texts of ResetTimeScale.
//
// Missing optional references (last-action text, slider for the interactivity change, gizmo
// entries) are skipped silently. A missing required reference is reported as one error line,
// "DebugManager: <field> is not set!!", and the step that needs it is skipped.
#include <boost/describe/class.hpp>
#include <string>
#include <vector>

#include "kestrix/diagnostics/debug_state.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

class DebugManager : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(DebugManager)

    DebugManager() = default;
    // Copies the inspector fields; the slider listener belongs to the original.
    DebugManager(const DebugManager& other);

    platform::Ref<platform::Text> gizmosText;
    DebugState gizmosVisibility = DebugState::Off;
    platform::UIEvent<DebugState> onGizmosVisibilityChange;
    std::vector<platform::Ref<platform::SceneObject>> gizmoObjects;  // entries may be absent
    platform::UIEvent<> onDataReset;

    void OpenDebugMenu();
    void CloseDebugMenu();
    void ToggleGizmosVisibility();
    void ChangeGizmoVisibility(bool visibility);
    void ResetSavedData();
    void OnTimeScaleValueChanged(float value);
    void ChangeTimeScaleInteractivity(bool interactable);
    void ResetTimeScale();
    void SetCurrentLevelName(const std::string& levelName);

    void OnDestroy() override;

private:
    void UpdateLastActionText(const std::string& lastAction);
    // The reference's object, or null after reporting it missing.
    template <typename T>
    T* Required(const platform::Ref<T>& ref, const char* field) const;

    platform::Ref<platform::SceneObject> debugPanel;
    platform::Ref<platform::Text> lastActionText;  // may be absent
    platform::Ref<platform::Text> timeScaleText;
    platform::Ref<platform::Slider> timeScaleSlider;  // may be absent, except for ResetTimeScale
    platform::Ref<platform::Text> levelNameText;

    // The listener attached to timeScaleSlider while the menu is open (0: none).
    int timeScaleListener = 0;
    platform::Ref<platform::Slider> listenedSlider;

    BOOST_DESCRIBE_CLASS(DebugManager, (platform::Behaviour),
                         (gizmosText, gizmosVisibility, onGizmosVisibilityChange, gizmoObjects, onDataReset, OpenDebugMenu,
                          CloseDebugMenu, ToggleGizmosVisibility, ChangeGizmoVisibility, ResetSavedData,
                          OnTimeScaleValueChanged, ChangeTimeScaleInteractivity, ResetTimeScale, SetCurrentLevelName),
                         (), (debugPanel, lastActionText, timeScaleText, timeScaleSlider, levelNameText))
};
