// DebugManager: the menu's texts, the gizmo switch, the data reset and the time-scale slider.
#include <gtest/gtest.h>

#include "kestrix/diagnostics/debug_manager.h"
#include "platform/object/type_info.h"
#include "platform/runtime/culture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "support/engine_test.h"

using namespace platform;

namespace {

// The menu's objects, wired as a scene file wires them (private references included).
const char* kMenuScene = R"({"objects": [
  {"id": 1, "name": "Debug", "components": [
    {"type": "DebugManager", "id": 2, "debugPanel": 10, "lastActionText": 11, "gizmosText": 12,
     "timeScaleText": 13, "timeScaleSlider": 14, "levelNameText": 15, "gizmoObjects": [20, 21, 22]}]},
  {"id": 10, "name": "Panel", "active": false},
  {"id": 11, "name": "LastAction", "components": [{"type": "Text", "id": 30}]},
  {"id": 12, "name": "GizmosCaption", "components": [{"type": "Text", "id": 31}]},
  {"id": 13, "name": "TimeScaleText", "components": [{"type": "Text", "id": 32}]},
  {"id": 14, "name": "TimeScaleSlider", "components": [
    {"type": "Slider", "id": 33, "minValue": 0, "maxValue": 3, "value": 1}]},
  {"id": 15, "name": "LevelName", "components": [{"type": "Text", "id": 34}]},
  {"id": 20, "name": "GizmoA"}, {"id": 21, "name": "GizmoB", "active": false}, {"id": 22, "name": "GizmoC"}
]})";

// Loads the menu from a scene file, so its private references are filled by the scene loader and
// not by the test. The tests then call the menu or move its slider and read the results from the
// scene's texts and objects.
class DebugManagerTest : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Preferences::Reload();
        WriteAsset("scenes/debug.json", kMenuScene);
        SceneManager::LoadSceneNow("scenes/debug.json");
        menu = FindObjectOfType<DebugManager>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use menu without
        // checking it.
        ASSERT_NE(menu, nullptr);
        slider = FindObjectOfType<Slider>();
        for (const char* name : {"GizmoA", "GizmoB", "GizmoC"}) gizmos.push_back(Find(name));
    }
    void TearDown() override {
        // The current culture is set through a static call and some tests change it, so it is put
        // back for the next one.
        Culture::SetCurrent(Culture::Invariant());
        EngineTest::TearDown();
    }
    // Any object of the loaded scene, active or not.
    static SceneObject* Find(std::string_view name) {
        // Walks the full object list because the panel and one gizmo start inactive. Names are
        // compared in scene order and the first match wins; with no match the result is null.
        for (auto& o : Scene::Active().objects())
            if (o->GetName() == name) return o.get();
        return nullptr;
    }
    // The named object must exist and carry a Text, as neither is checked here.
    static std::string TextOf(const char* object) { return Find(object)->GetComponent<Text>()->text; }
    std::vector<bool> GizmosActive() const {
        std::vector<bool> active;
        for (auto* g : gizmos) active.push_back(g->activeSelf());
        return active;
    }

    DebugManager* menu = nullptr;
    Slider* slider = nullptr;
    // The scene owns these objects. A test that destroys one must also erase its entry here,
    // because GizmosActive follows each pointer.
    std::vector<SceneObject*> gizmos;
};

TEST_F(DebugManagerTest, TogglingSwitchesStateCaptionObjectsAndLastAction) {
    std::vector<DebugState> raised;
    menu->onGizmosVisibilityChange.AddListener([&](const DebugState& s) { raised.push_back(s); });

    // The menu starts in the Off state, so the first toggle gives On. GizmoB was inactive and the
    // others active: ending with three active shows that the state is applied to them, not flipped
    // one by one.
    menu->ToggleGizmosVisibility();
    EXPECT_EQ(menu->gizmosVisibility, DebugState::On);
    EXPECT_EQ(TextOf("GizmosCaption"), "Gizmos\nON");
    EXPECT_EQ(GizmosActive(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nToggle Gizmos Visibility to <b>On</b>");

    menu->ToggleGizmosVisibility();
    EXPECT_EQ(menu->gizmosVisibility, DebugState::Off);
    EXPECT_EQ(TextOf("GizmosCaption"), "Gizmos\nOFF");
    EXPECT_EQ(GizmosActive(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nToggle Gizmos Visibility to <b>Off</b>");
    EXPECT_EQ(raised, (std::vector<DebugState>{DebugState::On, DebugState::Off}));
}

TEST_F(DebugManagerTest, OpeningAppliesTheStateClosingLeavesTheGizmosAlone) {
    menu->OpenDebugMenu();
    EXPECT_TRUE(Find("Panel")->activeSelf());
    EXPECT_EQ(GizmosActive(), (std::vector<bool>{false, false, false}));  // state Off hides them all
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nDebug Panel Opened");
    EXPECT_TRUE(slider->interactable);

    // Switched on by hand, against the Off state. If closing applied the state again, this gizmo
    // would be hidden.
    gizmos[0]->SetActive(true);
    menu->CloseDebugMenu();
    EXPECT_FALSE(Find("Panel")->activeSelf());
    EXPECT_EQ(GizmosActive(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nDebug Panel Closed");
    EXPECT_FALSE(slider->interactable);
}

TEST_F(DebugManagerTest, ADestroyedGizmoIsSkippedAndTheOthersStillSwitch) {
    // The menu's own list still refers to the destroyed gizmo, between two living ones, so the
    // toggle has to pass over it to reach the last.
    Scene::Active().DestroyImmediate(*gizmos[1]);
    gizmos.erase(gizmos.begin() + 1);
    menu->ToggleGizmosVisibility();
    EXPECT_EQ(GizmosActive(), (std::vector<bool>{true, true}));
}

TEST_F(DebugManagerTest, TheSliderDrivesTheTimeScaleOnlyWhileTheMenuIsOpen) {
    slider->SetValue(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);  // closed: nothing listens
    EXPECT_EQ(TextOf("TimeScaleText"), "");

    menu->OpenDebugMenu();
    menu->OpenDebugMenu();  // a second opening attaches nothing more
    // With two listeners, one move of the slider would be handled twice.
    EXPECT_EQ(slider->onValueChanged.listenerCount(), 1);
    slider->SetValue(1.5f);
    EXPECT_EQ(Time::timeScale(), 1.5f);
    EXPECT_EQ(TextOf("TimeScaleText"), "Current Time Scale : 1.5");
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nTime Scale set to : 1.5");

    // Closing detaches the listener, so the move to 3 below changes the slider but not the time
    // scale.
    menu->CloseDebugMenu();
    EXPECT_EQ(slider->onValueChanged.listenerCount(), 0);
    slider->SetValue(3);
    EXPECT_EQ(Time::timeScale(), 1.5f);  // stays at its last value
}

TEST_F(DebugManagerTest, TimeScaleTextsRoundToOneDecimalInTheCurrentCulture) {
    struct Case {
        float value;
        float timeScale;
        const char* text;
    };
    // Negative input is raised to 0 for the time scale as well as the text. Rounding touches the
    // text alone: 0.25 is shown as 0.3 while the time scale stays 0.25.
    for (const Case& c : {Case{1.5f, 1.5f, "Current Time Scale : 1.5"}, Case{-0.5f, 0, "Current Time Scale : 0.0"},
                          Case{0.25f, 0.25f, "Current Time Scale : 0.3"}, Case{2, 2, "Current Time Scale : 2.0"}}) {
        SCOPED_TRACE(c.text);
        // Called directly with the menu closed, so the slider plays no part in these results.
        menu->OnTimeScaleValueChanged(c.value);
        EXPECT_EQ(Time::timeScale(), c.timeScale);
        EXPECT_EQ(TextOf("TimeScaleText"), c.text);
    }
    Culture::SetCurrent(Culture::FromLocaleName("fr_FR.UTF-8"));
    menu->OnTimeScaleValueChanged(1.5f);
    EXPECT_EQ(TextOf("TimeScaleText"), "Current Time Scale : 1,5");
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nTime Scale set to : 1,5");
    // The reset's texts are fixed, whatever the culture.
    menu->ResetTimeScale();
    EXPECT_EQ(TextOf("TimeScaleText"), "Current Time Scale : 1.0");
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nTime Scale reset to : 1.0");
}

TEST_F(DebugManagerTest, ResettingTheTimeScaleMovesTheSliderAndOverwritesItsTexts) {
    menu->OpenDebugMenu();
    slider->SetValue(2.5f);
    ASSERT_EQ(Time::timeScale(), 2.5f);
    // Under this culture the slider's listener would write 1,0 and the words "set to". The point
    // and "reset to" expected below hold only if the reset writes its texts after it has moved the
    // slider.
    Culture::SetCurrent(Culture::FromLocaleName("de_DE"));
    menu->ResetTimeScale();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    EXPECT_EQ(TextOf("TimeScaleText"), "Current Time Scale : 1.0");
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nTime Scale reset to : 1.0");
}

TEST_F(DebugManagerTest, ResettingSavedDataClearsTheWholeStoreAndRaisesTheEventOnce) {
    Preferences::SetInt("Level", 4);
    // A second, unrelated key shows that the reset empties the store and does not just remove the
    // level.
    Preferences::SetInt("Other", 1);
    int resets = 0;
    menu->onDataReset.AddListener([&] { ++resets; });
    menu->ResetSavedData();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(Preferences::HasKey("Level"));
    // Reading a key that is gone gives 0.
    EXPECT_EQ(Preferences::GetInt("Level"), 0);
    EXPECT_FALSE(Preferences::HasKey("Other"));
    EXPECT_EQ(TextOf("LastAction"), "Last Action\nReset saved data");
}

TEST_F(DebugManagerTest, LevelNameAndMissingReferences) {
    menu->SetCurrentLevelName("Level 3");
    EXPECT_EQ(TextOf("LevelName"), "Level 3");

    // Without the optional last-action text and slider, the steps that need them are skipped.
    Scene::Active().DestroyImmediate(*Find("LastAction"));
    // Destroyed after loading, so the menu holds references to objects that no longer exist, not
    // references that were never set.
    Scene::Active().DestroyImmediate(*Find("TimeScaleSlider"));
    LogCapture log;
    menu->OpenDebugMenu();
    // The time scale is still applied without the slider or the last-action text, as the check for
    // 2.0 below shows.
    menu->OnTimeScaleValueChanged(2);
    menu->CloseDebugMenu();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Time::timeScale(), 2.0f);

    // A missing required one is reported and its step skipped.
    menu->ResetTimeScale();
    // One error, for the slider; the absent last-action text stays silent. The time scale still
    // returns to 1, so the missing slider costs only its own step.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, "DebugManager: timeScaleSlider is not set!!"}}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// UI events find these methods by name, so renaming one or leaving it out of the type's
// description would break such a call.
TEST_F(DebugManagerTest, OperationsAreMethodsThatUIEventsCanCall) {
    const TypeInfo& type = TypeOf<DebugManager>();
    for (const char* name :
         {"OpenDebugMenu", "CloseDebugMenu", "ToggleGizmosVisibility", "ChangeGizmoVisibility", "ResetSavedData",
          "OnTimeScaleValueChanged", "ChangeTimeScaleInteractivity", "ResetTimeScale", "SetCurrentLevelName"}) {
        EXPECT_NE(type.FindMethod(name), nullptr) << name;
    }
    // Pins the numbers behind the names as well. On is 0, so a zero-initialised state means On,
    // not Off.
    EXPECT_EQ(TypeOf<DebugState>().enumerators, (std::vector<std::pair<std::string, int64_t>>{{"On", 0}, {"Off", 1}}));
}

}  // namespace
