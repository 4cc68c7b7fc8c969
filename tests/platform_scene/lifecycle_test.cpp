/*
 * Pins down the order in which behaviours wake, start, update and die, by comparing the calls that
 * Recorder components log with exact lists. Frame steps the engine: pending Starts run first, then
 * pointer dispatch, then Update, and queued destruction or scene loads come at the end. Calls is
 * one list shared by the recorders, so a test clears it once its setup is done. Refs watch objects
 * without keeping them alive and turn false when those are gone.
 */
#include <algorithm>

#include "recorder.h"
#include "support/engine_test.h"

#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

using namespace platform;
using tidyfold_test::Calls;
using tidyfold_test::Recorder;

class Lifecycle : public tidyfold_test::EngineTest {
protected:
    // The list outlives a single test, so it is emptied after the engine is set up; otherwise
    // calls from earlier tests would show up in the comparisons.
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
    }
};

TEST_F(Lifecycle, SceneLoadAwakensAllInFileOrderThenStartsBeforeFirstUpdate) {
    WriteAsset("scenes/main.json", R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "Recorder", "id": 2, "label": "A", "buddy": 4}]},
        {"id": 3, "name": "B", "components": [{"type": "Recorder", "id": 4, "label": "B", "buddy": 2}]}]})");
    // Loading wakes the behaviours at once but leaves Start to the next frame. A's Awake already
    // sees its buddy B, so references are wired before the first Awake.
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake A buddy=B", "OnEnable A", "Awake B buddy=A", "OnEnable B"}));
    Calls().clear();
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Start A", "Start B", "Update A", "Update B"}));
    Calls().clear();
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Update A", "Update B"}));
}

// A press in a scene's first frame reaches behaviours that have had their Start, as every later
// press does: Start runs before the frame's pointer dispatch as well as before Update.
TEST_F(Lifecycle, ANewSceneStartsBeforeItsFirstFramesPointerDispatch) {
    Screen::SetSize(400, 800);
    // Canvas and panel are anchored from 0 to 1 with no extra size, so they fill the 400 by 800
    // screen and the press at (200, 400) lands on the panel.
    WriteAsset("scenes/main.json", R"({"objects": [
        {"id": 1, "name": "Canvas", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Canvas"}]},
        {"id": 2, "name": "Panel", "parent": 1, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image"},
            {"type": "EventTrigger", "triggers": [{"eventID": "PointerDown", "callback": [{"target": 10, "method": "Hit"}]}]}]},
        {"id": 3, "name": "A", "components": [{"type": "Recorder", "id": 10, "label": "A"}]}]})");
    SceneManager::LoadSceneNow(0);
    Calls().clear();
    Input::SetPointer(true, {200, 400});
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Start A", "Hit A", "Update A"}));
}

TEST_F(Lifecycle, InactiveObjectAwakensAtFirstActivation) {
    auto& o = SceneObject::Create("Late");
    // The object is made inactive first, because adding a component to an active one wakes it at
    // once.
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>();
    r.label = "L";
    Frame();
    EXPECT_TRUE(Calls().empty());
    o.SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake L", "OnEnable L"}));
    // Going off and on again repeats OnEnable but not Awake, which runs once in a behaviour's
    // life.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(Calls().back(), "OnEnable L");
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Awake L"), 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& o = SceneObject::Create("Doomed");
    auto& r = o.AddComponent<Recorder>();
    r.label = "D";
    Ref<Recorder> ref = &r;
    Ref<SceneObject> objRef = &o;
    Frame();
    Calls().clear();
    // Destroy only queues the object. It is still found, and it still gets this frame's Update
    // before OnDisable and OnDestroy.
    Destroy(&o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    EXPECT_EQ(FindObjectOfType<Recorder>(), &r);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Update D", "OnDisable D", "OnDestroy D"}));
    // A further frame must add no calls: the object has left the update list and is not destroyed
    // twice.
    Frame();
    EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    auto& o = SceneObject::Create("Later");
    Ref<SceneObject> ref = &o;
    Destroy(&o, 0.5f);
    Frame(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(ref);
    // In total 31 frames have passed, and 31/60 s is about 0.517 s, past the delay.
    Frame(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenAndKeepsRefsHonest) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    child.transform().SetParent(&parent.transform());
    Ref<Transform> childT = &child.transform();
    Destroy(&parent);
    Frame();
    EXPECT_FALSE(childT);
    EXPECT_EQ(Scene::Active().objectCount(), 0u);
}

TEST_F(Lifecycle, ADestroyedHierarchyWindsDownChildrenFirstTheLastChildFirst) {
    auto& parent = SceneObject::Create("P");
    auto& first = SceneObject::Create("A");
    auto& second = SceneObject::Create("B");
    first.transform().SetParent(&parent.transform());
    second.transform().SetParent(&parent.transform());
    auto& grandchild = SceneObject::Create("G");
    grandchild.transform().SetParent(&first.transform());
    // Components are added in the order P, A, B, G, and Update follows that order rather than the
    // hierarchy.
    for (auto* o : {&parent, &first, &second, &grandchild}) o->AddComponent<Recorder>().label = o->GetName();
    Frame();
    Calls().clear();
    Destroy(&parent);
    Frame();
    // P's last child B goes first. Then comes A, which waits for its own child G, and P ends the
    // list. A behaviour gets its OnDisable and OnDestroy together before the next one is touched.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Update P", "Update A", "Update B", "Update G", "OnDisable B",
                                                 "OnDestroy B", "OnDisable G", "OnDestroy G", "OnDisable A", "OnDestroy A",
                                                 "OnDisable P", "OnDestroy P"}));
}

// A behaviour without an Update of its own still gets its Start but is left out of the per-frame
// calls.
TEST_F(Lifecycle, OnlyBehavioursThatOverrideUpdateAreStepped) {
    struct Quiet : Behaviour {};
    auto& quiet = SceneObject::Create("Q").AddComponent<Quiet>();
    // The label is left at its default, "R", which is what the log shows.
    SceneObject::Create("R").AddComponent<Recorder>();
    Frame(2);
    EXPECT_TRUE(quiet.started());
    EXPECT_FALSE(quiet.updates());
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Update R"), 2);
}

TEST_F(Lifecycle, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        // Spawns once; without the flag, the second frame would add another recorder and more
        // calls.
        void Update() override {
            if (spawned) return;
            spawned = true;
            auto& r = SceneObject::Create("New").AddComponent<Recorder>();
            r.label = "N";
        }
    };
    SceneObject::Create("S").AddComponent<Spawner>();
    Frame();
    // AddComponent wakes it at once (before the label is set), Start waits for the next frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake R", "OnEnable R"}));
    // The label was set after Awake, so the same recorder now logs as N.
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake R", "OnEnable R", "Start N", "Update N"}));
}

TEST_F(Lifecycle, SceneReloadLeavesNothingBehind) {
    WriteAsset("scenes/main.json", R"({"objects": [
        {"id": 1, "name": "Root", "components": [{"type": "Recorder", "label": "X"}]},
        {"id": 2, "name": "Child", "parent": 1}]})");
    SceneManager::LoadSceneNow(0);
    Frame();
    Ref<SceneObject> old = SceneObject::Find("Child");
    // Taken with the scene fully loaded and started, so an equal count after the reload means that
    // no object of the old scene survived.
    const size_t live = ObjectTable::LiveCount();
    // Unlike LoadSceneNow, this only requests the load, so code running in the current frame keeps
    // its objects.
    SceneManager::LoadScene(0);
    EXPECT_TRUE(old);  // the load happens at the end of the frame
    Frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(Scene::Active().objectCount(), 2u);
    EXPECT_EQ(ObjectTable::LiveCount(), live);
    EXPECT_NE(SceneObject::Find("Child"), nullptr);
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationEnablesChildren) {
    auto& parent = SceneObject::Create("P");
    auto& child = SceneObject::Create("C");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>().label = "C";
    // The child was active when its recorder was added, so Awake and the first OnEnable are
    // dropped here.
    Calls().clear();
    parent.SetActive(false);
    // Switching off the parent leaves the child's own flag alone. That flag is what lets the child
    // come back when the parent does.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), nullptr);
    // Searches skip inactive objects unless this argument asks for them.
    EXPECT_NE(parent.GetComponentInChildren<Recorder>(true), nullptr);
    parent.SetActive(true);
    // The child wakes no second time: reactivation through the parent brings OnEnable alone.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDisable C", "OnEnable C"}));
}
