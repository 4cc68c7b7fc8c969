/*
 * Checks how coroutines started on a behaviour are resumed, stopped and ended by the frame loop.
 * The routines and Update of the Runner write to the shared call list, while the tests advance
 * frames by hand and compare that list. The fixture clears the list before it creates the Runner,
 * so entries of earlier tests do not count.
 */
#include "recorder.h"
#include "support/engine_test.h"

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

using namespace platform;
using tidyfold_test::Calls;

namespace {

struct Runner : Behaviour {
    // Takes the tag by value, so the suspended coroutine owns its copy; a reference to the
    // caller's temporary would dangle after the first suspension. With times = 2 the first run
    // logs "c 0", the second "c 1" and the third "c done".
    Routine Count(std::string tag, int times) {
        for (int i = 0; i < times; ++i) {
            Calls().push_back(tag + " " + std::to_string(i));
            co_await NextFrame{};
        }
        Calls().push_back(tag + " done");
    }
    Routine Timed() {
        Calls().push_back("timed start");
        co_await WaitForSeconds{0.1f};
        Calls().push_back("timed at frame " + std::to_string(Time::frameCount()));
    }
    Routine StopsItself() {
        Calls().push_back("self 0");
        co_await NextFrame{};
        StopRoutine("Self");
        Calls().push_back("self after stop");  // runs to the next suspension, never beyond
        co_await NextFrame{};
        Calls().push_back("self never");
    }
    Routine Throws() {
        co_await NextFrame{};
        // Thrown after a suspension, so the exception comes up while the frame loop resumes the
        // routine and not inside StartRoutine.
        throw std::runtime_error("boom");
    }
    void Update() override { Calls().push_back("Update"); }
};

}  // namespace

class Routines : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
        runner = &SceneObject::Create("Runner").AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};

TEST_F(Routines, RunToFirstSuspensionAtOnceThenResumeAfterNextFramesUpdates) {
    runner->StartRoutine("C", runner->Count("c", 2));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c 0"}));
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c 0", "Update", "c 1"}));
    Frame();
    EXPECT_EQ(Calls().back(), "c done");
    EXPECT_FALSE(runner->IsRoutineRunning("C"));
}

TEST_F(Routines, StartedDuringTheRoutineStepWaitsForTheNextFrame) {
    struct Starter : Behaviour {
        Routine Outer(Behaviour* other) {
            co_await NextFrame{};
            // The new routine logs "inner 0" at once, in the middle of the routine step, but must
            // not be resumed again within that same step.
            other->StartRoutine(static_cast<Runner*>(other)->Count("inner", 1));
        }
    };
    auto& s = SceneObject::Create("S").AddComponent<Starter>();
    Frame();
    Calls().clear();
    s.StartRoutine(s.Outer(runner));
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Update", "inner 0"}));
    Frame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Update", "inner 0", "Update", "inner done"}));
}

TEST_F(Routines, TimedWaitResumesOnceGameTimeHasPassed) {
    Frame();
    runner->StartRoutine(runner->Timed());
    int start = Time::frameCount();
    Frame(10);
    // 0.1 s at 60 fps: frame start+6 is the first at or past the wait (float rounding aside).
    auto it = std::find_if(Calls().begin(), Calls().end(), [](auto& s) { return s.rfind("timed at", 0) == 0; });
    ASSERT_NE(it, Calls().end());
    int resumed = std::stoi(it->substr(std::string("timed at frame ").size()));
    EXPECT_GE(resumed, start + 6);
    EXPECT_LE(resumed, start + 7);
}

TEST_F(Routines, StopByNameEndsEveryRoutineOfThatNameOnlyOnThatBehaviour) {
    auto& other = SceneObject::Create("Other").AddComponent<Runner>();
    runner->StartRoutine("Loop", runner->Count("a", 100));
    runner->StartRoutine("Loop", runner->Count("b", 100));
    runner->StartRoutine("Keep", runner->Count("k", 100));
    other.StartRoutine("Loop", other.Count("o", 100));
    // Ends both "a" and "b", which share the name; "k" has another name and "o" belongs to another
    // behaviour, so these two go on.
    runner->StopRoutine("Loop");
    Calls().clear();
    Frame();
    std::vector<std::string> routineCalls;
    for (auto& c : Calls())
        if (c != "Update") routineCalls.push_back(c);
    EXPECT_EQ(routineCalls, (std::vector<std::string>{"k 1", "o 1"}));
}

TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextSuspension) {
    runner->StartRoutine("Self", runner->StopsItself());
    // The first frame reaches the stop; the other two would log "self never" if the routine were
    // still being resumed.
    Frame(3);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "self after stop"), Calls().end());
    EXPECT_EQ(std::find(Calls().begin(), Calls().end(), "self never"), Calls().end());
}

TEST_F(Routines, EndOnDeactivationAndOnDestroy) {
    runner->StartRoutine("A", runner->Count("a", 100));
    runner->sceneObject().SetActive(false);
    EXPECT_FALSE(runner->IsRoutineRunning("A"));
    runner->sceneObject().SetActive(true);
    runner->StartRoutine("B", runner->Count("b", 100));
    Destroy(&runner->sceneObject());
    Frame();
    // Whatever the frame after Destroy logged is dropped here; from now on neither Update nor "b
    // 1" may appear.
    Calls().clear();
    Frame(2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(RoutineRunner::Count(), 0u);
}

TEST_F(Routines, AThrowingRoutineIsEndedAndLoggedAndTheLoopGoesOn) {
    LogCapture log;
    runner->StartRoutine("T", runner->Throws());
    // The routine throws in the first frame, and the second shows that updates still run.
    Frame(2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("boom"), std::string::npos);
    EXPECT_FALSE(runner->IsRoutineRunning("T"));
    EXPECT_EQ(Calls().back(), "Update");
}
