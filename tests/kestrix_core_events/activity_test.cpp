/*
 * Checks how an Activity moves between inactive and active, who may refuse the move, and who hears
 * of it. A Try call first looks at the current state, then asks the approvers, and on agreement
 * changes the state, runs the listeners and stamps the game time. A Force call leaves the
 * approvers out but still respects the state unless told to bypass it. The fixture shares one
 * activity, a log capture and two counters, and its game time is set by hand so that stamps can be
 * compared exactly.
 */
#include "kestrix/core/activity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "event_test_support.h"
#include "platform/runtime/log.h"

namespace {

using platform::LogLevel;

// Warnings() counts log entries by this text, so it has to change together with the message in
// Activity.
constexpr const char* kNoTryerWarning =
    "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can start, it "
    "won't start).";

class ActivityTest : public ::testing::Test {
protected:
    // A start time other than zero tells a real stamp from the 0 of an activity that has none. 2.5
    // is exact in a float, so plain equality works.
    void SetUp() override { SetGameTime(2.5f); }

    int Warnings() const { return capture.Count(LogLevel::Warning, kNoTryerWarning); }
    // Counting is switched on per test because a listener changes the outcome: a start without
    // listeners takes no time stamp.
    void CountStarts() {
        activity.AddStartListener([this] { ++starts; });
    }
    void CountStops() {
        activity.AddStopListener([this] { ++stops; });
    }

    platform::LogCapture capture;
    Activity<> activity;
    int starts = 0;
    int stops = 0;
};

TEST_F(ActivityTest, NewActivityWithoutApproverWarnsAndStaysInactive) {
    CountStarts();
    EXPECT_FALSE(activity.IsActive());
    EXPECT_EQ(activity.LastStartTime(), 0.0f);
    EXPECT_EQ(activity.LastEndTime(), 0.0f);

    EXPECT_FALSE(activity.TryStart());
    EXPECT_EQ(Warnings(), 1);
    // The warning is the one line logged, so nothing else was reported along with it.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_FALSE(activity.IsActive());
    EXPECT_EQ(starts, 0);
}

TEST_F(ActivityTest, ClearingTheApproversBringsTheWarningBack) {
    activity.SetStartTryer([] { return true; });
    // Null empties the chain of approvers, so the next try meets the same state as a new activity.
    activity.SetStartTryer(nullptr);
    EXPECT_FALSE(activity.TryStart());
    EXPECT_EQ(Warnings(), 1);
}

// The number asked shows where the chain stops: with answers true and false both are asked, with
// false and true just the first.
TEST_F(ActivityTest, ApproversAreAskedOneByOneUntilTheFirstRefusal) {
    struct Case {
        std::vector<bool> answers;
        bool started;
        int asked;
    };
    const std::vector<Case> cases = {
        {{true}, true, 1},
        {{false, true}, false, 1},
        {{true, false}, false, 2},
        {{true, true, true}, true, 3},
    };
    for (const Case& c : cases) {
        Activity<> fresh;
        int asked = 0;
        TryerDelegate approvers;
        // The answer is captured by value, since each approver must keep its own after the loop
        // has moved on.
        for (bool answer : c.answers)
            approvers.Add([&asked, answer] {
                ++asked;
                return answer;
            });
        fresh.SetStartTryer(approvers);
        EXPECT_EQ(fresh.TryStart(), c.started) << c.answers.size() << " approvers";
        EXPECT_EQ(fresh.IsActive(), c.started);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(ActivityTest, AgreedStartRunsEachListenerOnceAndStampsGameTime) {
    bool activeWhileTold = false;
    CountStarts();
    // Reads the state from inside the listener, which proves that it changes before the listeners
    // run.
    activity.AddStartListener([&] { activeWhileTold = activity.IsActive(); });
    activity.SetStartTryer([] { return true; });

    EXPECT_TRUE(activity.TryStart());
    EXPECT_TRUE(activity.IsActive());
    EXPECT_TRUE(activeWhileTold);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(activity.LastStartTime(), 2.5f);
}

TEST_F(ActivityTest, StartWithoutListenersTakesNoTimeStamp) {
    activity.SetStartTryer([] { return true; });
    EXPECT_TRUE(activity.TryStart());
    EXPECT_TRUE(activity.IsActive());
    EXPECT_EQ(activity.LastStartTime(), 0.0f);
}

TEST_F(ActivityTest, StartingAnActiveActivityNeedsBypassState) {
    CountStarts();
    activity.ForceStart();
    SetGameTime(4.0f);

    // Already active, so this call neither runs the listener nor replaces the stamp of 2.5 with 4.
    activity.ForceStart();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(activity.LastStartTime(), 2.5f);
    EXPECT_FALSE(activity.TryStart());  // no approver, yet no warning: the state refuses first
    EXPECT_EQ(Warnings(), 0);

    // With the bypass the listeners run again and the stamp moves to 4, although the state stays
    // active.
    activity.ForceStart(true);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(activity.LastStartTime(), 4.0f);

    EXPECT_FALSE(activity.TryStart(true));  // asked again: no approver
    EXPECT_EQ(Warnings(), 1);
    activity.SetStartTryer([] { return true; });
    EXPECT_TRUE(activity.TryStart(true));
    EXPECT_EQ(starts, 3);
    EXPECT_TRUE(activity.IsActive());
}

TEST_F(ActivityTest, StopsNeedStopApproversOrForce) {
    CountStops();
    activity.ForceStart();
    SetGameTime(3.0f);

    EXPECT_FALSE(activity.TryStop());  // no stop approver
    EXPECT_TRUE(activity.IsActive());

    activity.SetStopTryer([] { return false; });
    EXPECT_FALSE(activity.TryStop());
    EXPECT_TRUE(activity.IsActive());
    EXPECT_EQ(stops, 0);

    // Starts as true so that the false expected below can only come from the listener, which must
    // see the activity already stopped.
    bool activeWhileTold = true;
    activity.AddStopListener([&] { activeWhileTold = activity.IsActive(); });
    activity.ForceStop();
    EXPECT_FALSE(activity.IsActive());
    EXPECT_FALSE(activeWhileTold);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(activity.LastEndTime(), 3.0f);

    activity.ForceStop();  // already inactive
    // The approver would agree, so the refusal below comes from the inactive state.
    activity.SetStopTryer([] { return true; });
    EXPECT_FALSE(activity.TryStop());
    EXPECT_EQ(stops, 1);

    activity.ForceStart();
    SetGameTime(5.0f);
    EXPECT_TRUE(activity.TryStop());
    EXPECT_FALSE(activity.IsActive());
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(activity.LastEndTime(), 5.0f);
}

TEST_F(ActivityTest, ListenerAddedTwiceRunsTwiceUntilRemovedOnce) {
    // Both adds and the removals need this one handle. A lambda written out again would be another
    // callback and would not be found.
    Callback<void()> count = [this] { ++starts; };
    activity.AddStartListener(count);
    activity.AddStartListener(count);
    activity.ForceStart();
    EXPECT_EQ(starts, 2);

    activity.RemoveStartListener(count);
    // The activity is still active, so the bypass is needed to run the remaining entry. It raises
    // the count from 2 to 3.
    activity.ForceStart(true);
    EXPECT_EQ(starts, 3);

    activity.RemoveStartListener(count);
    activity.RemoveStartListener(count);  // absent: nothing happens
    activity.ForceStart(true);
    EXPECT_EQ(starts, 3);
}

TEST_F(ActivityTest, BoundMemberListenerIsFoundForRemoval) {
    struct Listener {
        int heard = 0;
        void OnStop() { ++heard; }
    } listener;
    activity.AddStopListener({listener, &Listener::OnStop});
    activity.ForceStart();
    activity.ForceStop();
    // A callback made of object and method compares equal to another built from the same pair, so
    // no handle has to be kept, unlike with a lambda.
    activity.RemoveStopListener({listener, &Listener::OnStop});
    activity.ForceStart();
    activity.ForceStop();
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(ActivityTest, SubscriptionsDuringARunAffectTheNextRunOnly) {
    CallLog log;
    const Callback<void()> late = log.Recorder("late");
    const Callback<void()> second = log.Recorder("second");
    activity.AddStartListener([&] {
        log.calls.push_back("first");
        activity.AddStartListener(late);
        // The handle is taken out before its turn, yet it still runs this time, because the run
        // goes on with the list it started with.
        activity.RemoveStartListener(second);
    });
    activity.AddStartListener(second);

    activity.ForceStart();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "second"}));
    log.calls.clear();
    // The first listener adds the late one once more here. The log still shows it once, since that
    // second entry waits for the run after this one.
    activity.ForceStart(true);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(ActivityTest, ThrowingApproverLeavesTheActivityUnchanged) {
    int laterAsked = 0;
    // The second approver counts its calls, so a count of 0 shows that the exception ended the
    // questioning.
    activity.SetStartTryer({[]() -> bool { throw std::runtime_error("approver"); }, [&] { return ++laterAsked > 0; }});
    CountStarts();

    EXPECT_THROW(activity.TryStart(), std::runtime_error);
    EXPECT_FALSE(activity.IsActive());
    EXPECT_EQ(laterAsked, 0);
    EXPECT_EQ(starts, 0);

    // A forced start asks no approver, so the throwing one doesn't stand in the way of the stop
    // test.
    activity.ForceStart();
    activity.SetStopTryer([]() -> bool { throw std::runtime_error("stop approver"); });
    EXPECT_THROW(activity.TryStop(), std::runtime_error);
    EXPECT_TRUE(activity.IsActive());
}

TEST_F(ActivityTest, ThrowingListenerKeepsTheNewStateButSkipsTheRest) {
    // The throwing listener is added before the counting one. In the other order the counter would
    // already have run.
    activity.AddStartListener([] { throw std::runtime_error("listener"); });
    CountStarts();
    activity.AddStopListener([] { throw std::runtime_error("listener"); });
    CountStops();

    EXPECT_THROW(activity.ForceStart(), std::runtime_error);
    EXPECT_TRUE(activity.IsActive());
    EXPECT_EQ(starts, 0);
    // The stamp is taken after the listeners, so an exception from one of them leaves it at 0
    // although the state has changed.
    EXPECT_EQ(activity.LastStartTime(), 0.0f);

    EXPECT_THROW(activity.ForceStop(), std::runtime_error);
    EXPECT_FALSE(activity.IsActive());
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(activity.LastEndTime(), 0.0f);
}

}  // namespace
