// UI events: wired calls to reflected methods, code listeners, copies.
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_event.h"
#include "support/engine_test.h"

using namespace platform;

// A target with methods of every argument kind a scene file can wire.
class Wired : public Behaviour {
public:
    TIDYFOLD_CLASS(Wired)

    std::vector<std::string> calls;
    // Three events with different arguments: none, a number and a text. What an event passes
    // decides which methods fit a call without a fixed value.
    UIEvent<> onPing;
    UIEvent<int> onNumber;
    UIEvent<std::string> onWord;

    // Each method writes its name and the value it received, so `calls` shows both the order and
    // the conversion.
    void Ping() { calls.push_back("Ping"); }
    void Number(int n) { calls.push_back("Number " + std::to_string(n)); }
    // std::to_string gives a float six decimals, so 0.5 reads "0.500000".
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Word(std::string w) { calls.push_back("Word " + w); }
    void Flag(bool b) { calls.push_back(b ? "Flag on" : "Flag off"); }
    // An empty reference writes "none" and is not followed.
    void Pick(Ref<SceneObject> o) { calls.push_back("Pick " + (o ? o->GetName() : std::string("none"))); }
};
// Lists the events as well as the methods: a scene file names the event as a field and the method
// in each call, and both are found through this description.
BOOST_DESCRIBE_STRUCT(Wired, (Behaviour), (onPing, onNumber, onWord, Ping, Number, Scale, Word, Flag, Pick))
TIDYFOLD_REFLECT_CLASS(Wired)

class UIEvents : public tidyfold_test::EngineTest {
protected:
    // Writes and loads a scene whose object 1 carries a Wired with the given JSON array under the
    // field `event`. Object 2 is there to be referred to. The result belongs to the scene just
    // loaded, so take it anew after each load.
    Wired& LoadWired(const std::string& listeners, const std::string& event = "onPing") {
        WriteAsset("scenes/e.json", R"({"objects": [
            {"id": 1, "name": "Target", "components": [{"type": "Wired", ")" +
                                        event + R"(": )" + listeners + R"(}]},
            {"id": 2, "name": "Other"}]})");
        SceneManager::LoadSceneNow("scenes/e.json");
        return *SceneObject::Find("Target")->GetComponent<Wired>();
    }
};

TEST_F(UIEvents, WiredCallsPassNothingAFixedValueOrTheEventsArgument) {
    auto& w = LoadWired(R"([
        {"target": 1, "method": "Ping"},
        {"target": 1, "method": "Number", "arg": 7},
        {"target": 1, "method": "Scale", "arg": 0.5},
        {"target": 1, "method": "Word", "arg": "hi"},
        {"target": 1, "method": "Flag", "arg": true},
        {"target": 1, "method": "Pick", "arg": {"ref": 2}}])");
    w.onPing.Invoke();
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Ping", "Number 7", "Scale 0.500000", "Word hi", "Flag on", "Pick Other"}));

    auto& n = LoadWired(R"([{"target": 1, "method": "Number"}, {"target": 1, "method": "Ping"},
                            {"target": 1, "method": "Number", "arg": 1}])",
                        "onNumber");
    n.onNumber.Invoke(42);
    // Without "arg" Number gets the event's 42; with it the fixed 1 wins. Ping takes nothing, and
    // the 42 is dropped.
    EXPECT_EQ(n.calls, (std::vector<std::string>{"Number 42", "Ping", "Number 1"}));
}

TEST_F(UIEvents, CallsThatDoNotFitAreReportedAndSkipped) {
    auto& w = LoadWired(R"([{"target": 1, "method": "Number"}, {"target": 1, "method": "Word"},
                            {"target": 1, "method": "Ping"}])",
                        "onNumber");
    // Starts after the load, so only lines from the invocation are counted.
    LogCapture log;
    w.onNumber.Invoke(3);  // Word takes a text, the event passes a number
    // Ping stands after the call that does not fit, which shows that the rest of the list still
    // runs.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Number 3", "Ping"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);

    w.calls.clear();
    log.Clear();
    // Calls added by code follow the same rules as those from a scene file. onPing passes nothing,
    // so neither of these two can run.
    w.onPing.PersistentCalls().push_back({Ref<Object>(&w), "NoSuchMethod"});
    w.onPing.PersistentCalls().push_back({Ref<Object>(&w), "Number"});  // needs an argument
    w.onPing.Invoke();
    EXPECT_TRUE(w.calls.empty());
    // One line for each bad call; the first does not end the invocation.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(UIEvents, ADestroyedTargetIsSkippedQuietly) {
    auto& owner = SceneObject::Create("Owner").AddComponent<Wired>();
    auto& gone = SceneObject::Create("Gone").AddComponent<Wired>();
    // The target to be destroyed comes first, so the owner's own call runs only if the dead one is
    // skipped and not taken as the end.
    owner.onPing.PersistentCalls().push_back({Ref<Object>(&gone), "Ping"});
    owner.onPing.PersistentCalls().push_back({Ref<Object>(&owner), "Ping"});
    Destroy(&gone.sceneObject());
    // Lets the destruction take effect before the event is raised.
    Frame();
    LogCapture log;
    owner.onPing.Invoke();
    EXPECT_EQ(owner.calls, std::vector<std::string>{"Ping"});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIEvents, CodeListenersRunAfterWiredCallsAndEachRunUsesTheListAsItStood) {
    auto& w = LoadWired(R"([{"target": 1, "method": "Number"}])", "onNumber");
    std::vector<std::string> order;
    // Captured by reference, so the listener below sees the id that is assigned only after it was
    // added.
    int second = 0;
    w.onNumber.AddListener([&](int n) {
        order.push_back("first " + std::to_string(n));
        w.onNumber.RemoveListener(second);  // still runs in this invocation
        w.onNumber.AddListener([&](int) { order.push_back("added"); });
    });
    second = w.onNumber.AddListener([&](const int& n) { order.push_back("second " + std::to_string(n)); });
    w.onNumber.Invoke(5);
    EXPECT_EQ(w.calls, std::vector<std::string>{"Number 5"});
    // The list is fixed when the run starts: the removed listener is still called, and the one
    // added during the run is not.
    EXPECT_EQ(order, (std::vector<std::string>{"first 5", "second 5"}));
    order.clear();
    w.onNumber.RemoveListener(12345);  // unknown: ignored
    w.onNumber.Invoke(6);
    // Now the changes from the first run show. The first listener has added another one again, but
    // that one would be heard only in the next run.
    EXPECT_EQ(order, (std::vector<std::string>{"first 6", "added"}));
    w.onNumber.RemoveAllListeners();
    EXPECT_EQ(w.onNumber.listenerCount(), 0);
    // Removing all listeners touches those added by code; the wired call stays.
    EXPECT_EQ(w.onNumber.GetPersistentEventCount(), 1);
}

TEST_F(UIEvents, ACopyKeepsTheWiredCallsPointingIntoTheCopyButNotTheCodeListeners) {
    auto& root = SceneObject::Create("Root").AddComponent<Wired>();
    auto& child = SceneObject::Create("Child").AddComponent<Wired>();
    child.transform().SetParent(&root.transform());
    auto& outside = SceneObject::Create("Outside").AddComponent<Wired>();
    // One target is the object itself, one lies below it and one outside it. The first two are
    // part of what gets copied, the third is not.
    for (Wired* target : {&root, &child, &outside}) root.onPing.PersistentCalls().push_back({Ref<Object>(target), "Ping"});
    int heard = 0;
    root.onPing.AddListener([&] { ++heard; });

    // Copies the whole object with its child, so there is a new counterpart for both inner
    // targets.
    Wired& copy = Instantiate(root);
    EXPECT_EQ(copy.onPing.GetPersistentEventCount(), 3);
    EXPECT_EQ(copy.onPing.listenerCount(), 0);
    copy.onPing.Invoke();
    // The listener stayed with the original, so raising the copy's event does not reach it.
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(root.calls.empty());
    EXPECT_TRUE(child.calls.empty());
    EXPECT_EQ(copy.calls, std::vector<std::string>{"Ping"});
    // The wired call to the child now points to the copied child, while the original child heard
    // nothing.
    EXPECT_EQ(copy.transform().GetChild(0)->sceneObject().GetComponent<Wired>()->calls, std::vector<std::string>{"Ping"});
    // A target outside the copied objects has no counterpart, so the copy still calls the
    // original.
    EXPECT_EQ(outside.calls, std::vector<std::string>{"Ping"});
}
