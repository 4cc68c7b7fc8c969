/*
 * Checks that an Attempt asks its tryers with the given arguments and, when the answer is yes,
 * passes the same arguments to its listeners and stamps the game time. An attempt has no active
 * state, so it can succeed many times in a row. A missing tryer counts as a refusal, and
 * exceptions from either side reach the caller.
 */
#include "kestrix/core/attempt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "event_test_support.h"

namespace {

class AttemptTest : public ::testing::Test {
protected:
    // Differs from the 0 of an attempt without a stamp, and is exact in a float.
    void SetUp() override { SetGameTime(3.25f); }
};

TEST_F(AttemptTest, WithoutTryerNothingHappens) {
    Attempt<> attempt;
    int heard = 0;
    attempt.AddListener([&] { ++heard; });
    EXPECT_FALSE(attempt.Try());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(attempt.LastExecutionTime(), 0.0f);

    attempt.SetTryer([] { return true; });
    // Setting null takes the agreeing tryer away again, so the attempt refuses as it did when new.
    attempt.SetTryer(nullptr);
    EXPECT_FALSE(attempt.Try());
}

// The attempt succeeds, but the time is stamped only when there are listeners to run.
TEST_F(AttemptTest, AgreedTryWithoutListenersTakesNoTimeStamp) {
    Attempt<int> attempt;
    attempt.SetTryer([](int) { return true; });
    EXPECT_TRUE(attempt.Try(1));
    EXPECT_EQ(attempt.LastExecutionTime(), 0.0f);
}

TEST_F(AttemptTest, ListenersHearTheArgumentsInOrderAndTheTimeIsStamped) {
    Attempt<int, std::string> attempt;
    std::vector<std::string> heard;
    attempt.SetTryer([](int count, std::string name) { return count > 0 && !name.empty(); });
    attempt.AddListener([&](int count, std::string name) { heard.push_back("a:" + std::to_string(count) + name); });
    attempt.AddListener([&](int count, std::string name) { heard.push_back("b:" + std::to_string(count) + name); });

    // The tryer sees the count 0 and refuses, so no listener hears of this call.
    EXPECT_FALSE(attempt.Try(0, "x"));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(attempt.Try(2, "x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2x", "b:2x"}));
    EXPECT_EQ(attempt.LastExecutionTime(), 3.25f);
}

// Unlike the approvers of an Activity, the tryers don't stop at a refusal. False then true
// succeeds, true then false fails, and both are asked either way.
TEST_F(AttemptTest, EveryTryerRunsAndTheLastAnswerDecides) {
    struct Case {
        bool first, second, result;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, false}}) {
        Attempt<> attempt;
        int asked = 0;
        attempt.SetTryer({[&] {
                              ++asked;
                              return c.first;
                          },
                          [&] {
                              ++asked;
                              return c.second;
                          }});
        EXPECT_EQ(attempt.Try(), c.result);
        EXPECT_EQ(asked, 2);
    }
}

TEST_F(AttemptTest, FailuresReachTheCallerAndSkipTheTimeStamp) {
    Attempt<> attempt;
    int later = 0;
    attempt.SetTryer([]() -> bool { throw std::runtime_error("tryer"); });
    attempt.AddListener([&] { ++later; });
    EXPECT_THROW(attempt.Try(), std::runtime_error);
    EXPECT_EQ(later, 0);

    Attempt<> failing;
    failing.SetTryer([] { return true; });
    failing.AddListener([] { throw std::runtime_error("listener"); });
    // Added after the throwing listener, so it shows that the rest of the list is skipped.
    failing.AddListener([&] { ++later; });
    EXPECT_THROW(failing.Try(), std::runtime_error);
    EXPECT_EQ(later, 0);
    // The exception leaves before the stamp is taken, even though the tryer had agreed.
    EXPECT_EQ(failing.LastExecutionTime(), 0.0f);
}

TEST_F(AttemptTest, ListenerAddedTwiceRunsTwiceUntilRemovedOnce) {
    Attempt<int> attempt;
    int total = 0;
    const Callback<void(int)> add = [&](int amount) { total += amount; };
    attempt.SetTryer([](int) { return true; });
    attempt.AddListener(add);
    attempt.AddListener(add);
    attempt.Try(5);
    attempt.RemoveListener(add);
    attempt.Try(1);
    // The first try counts 5 twice, and after one removal the second counts 1 once: 5 + 5 + 1 =
    // 11.
    EXPECT_EQ(total, 11);
}

}  // namespace
