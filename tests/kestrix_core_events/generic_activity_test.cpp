/*
 * Checks an activity that carries a parameter: starts and stops are either requested, in which
 * case tryer callbacks get the parameter and may refuse, or forced past them. The fixture sets the
 * game clock before each test, so the recorded start and end times can be compared exactly. The
 * tests follow the parameter through refusals, starts and stops, and note which callbacks were
 * asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_test_support.h"
#include "kestrix/core/activity.h"
#include "platform/runtime/log.h"

namespace {

using platform::LogLevel;

class GenericActivityTest : public ::testing::Test {
protected:
    // A clock other than 0 tells a recorded start time from the untouched default of 0.
    void SetUp() override { SetGameTime(1.5f); }

    platform::LogCapture capture;
    Activity<std::string> activity;
};

TEST_F(GenericActivityTest, NewActivityHasTheDefaultParameter) {
    EXPECT_FALSE(activity.IsActive());
    EXPECT_EQ(activity.Parameter(), "");
    EXPECT_EQ(activity.LastStartTime(), 0.0f);
    EXPECT_EQ(activity.LastEndTime(), 0.0f);

    EXPECT_FALSE(activity.TryStart("level"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "[Activity] - You tried to start an activity which has no tryer (if no one checks if "
                                 "the activity can start, it won't start)."));
    EXPECT_EQ(activity.Parameter(), "");
}

TEST_F(GenericActivityTest, ApproversSeeTheNewParameterAndOnlyAnAgreedStartStoresIt) {
    std::vector<std::string> asked;
    activity.SetStartTryer([&](std::string parameter) {
        asked.push_back(parameter);
        return parameter != "refused";
    });
    std::string seenByListener;
    // The listener reads the parameter while the start is still under way, so it must be stored
    // before listeners run.
    activity.AddStartListener([&] { seenByListener = activity.Parameter(); });

    EXPECT_FALSE(activity.TryStart("refused"));
    EXPECT_EQ(activity.Parameter(), "");
    EXPECT_FALSE(activity.IsActive());

    EXPECT_TRUE(activity.TryStart("first"));
    EXPECT_EQ(seenByListener, "first");
    EXPECT_EQ(activity.Parameter(), "first");
    EXPECT_EQ(activity.LastStartTime(), 1.5f);

    EXPECT_FALSE(activity.TryStart("second"));  // active: not asked
    activity.ForceStart("second");              // active: nothing happens
    EXPECT_EQ(activity.Parameter(), "first");
    EXPECT_EQ(asked, (std::vector<std::string>{"refused", "first"}));
}

TEST_F(GenericActivityTest, StopApproversGetTheCurrentParameterAndAStopKeepsIt) {
    std::vector<std::string> askedToStop;
    int stops = 0;
    activity.SetStopTryer([&](std::string parameter) {
        askedToStop.push_back(parameter);
        return true;
    });
    activity.AddStopListener([&] { ++stops; });

    EXPECT_FALSE(activity.TryStop());  // inactive
    activity.ForceStart("running");
    // Moving the clock between start and stop makes the end time, 2.0, differ from the start at
    // 1.5.
    SetGameTime(2.0f);
    EXPECT_TRUE(activity.TryStop());
    EXPECT_FALSE(activity.IsActive());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(activity.LastEndTime(), 2.0f);
    EXPECT_EQ(askedToStop, (std::vector<std::string>{"running"}));
    EXPECT_EQ(activity.Parameter(), "running");
}

TEST_F(GenericActivityTest, ApproverChainStopsAtTheFirstRefusal) {
    int laterAsked = 0;
    // The second tryer would agree and count its call, so a count of 0 shows that the refusal
    // before it ended the chain.
    activity.SetStartTryer({[](std::string) { return false; }, [&](std::string) { return ++laterAsked > 0; }});
    EXPECT_FALSE(activity.TryStart("x"));
    EXPECT_EQ(laterAsked, 0);
}

TEST_F(GenericActivityTest, WithoutStopApproversOnlyForceStopStops) {
    Activity<int> counter;
    counter.ForceStart(7);
    // An empty stop chain refuses, just as an empty start chain does.
    EXPECT_FALSE(counter.TryStop());
    EXPECT_TRUE(counter.IsActive());
    counter.ForceStop();
    EXPECT_FALSE(counter.IsActive());
    EXPECT_EQ(counter.Parameter(), 7);
}

}  // namespace
