/*
 * Checks a message that passes its arguments to listeners in the order they were added and stamps
 * the game time of the send. The stamp is written before the first listener runs, so a listener
 * can read it and a throw does not undo it; a send with no listeners leaves it alone. The tests
 * also change the listener list between sends and during one.
 */
#include "kestrix/core/message.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "event_test_support.h"

namespace {

TEST(MessageTest, SendRenewsLastCallTimeBeforeTheFirstListenerOnly) {
    SetGameTime(1.0f);
    Message<> message;
    message.Send();
    // The clock stands at 1.0, yet the stamp keeps its initial 0.
    EXPECT_EQ(message.LastCallTime(), 0.0f);

    float seen = -1;
    message.AddListener([&] { seen = message.LastCallTime(); });
    message.Send();
    EXPECT_EQ(seen, 1.0f);
    EXPECT_EQ(message.LastCallTime(), 1.0f);

    SetGameTime(2.0f);
    message.Clear();
    message.Send();
    EXPECT_EQ(message.LastCallTime(), 1.0f);  // nobody to call: the time stays
}

TEST(MessageTest, SendHandsEveryArgumentToEveryListenerInOrder) {
    Message<int, std::string, float> message;
    std::vector<std::string> heard;
    message.AddListener(
        [&](int a, std::string b, float c) { heard.push_back("1:" + std::to_string(a) + b + std::to_string(c)); });
    message.AddListener([&](int a, std::string b, float) { heard.push_back("2:" + std::to_string(a) + b); });
    message.Send(4, "x", 0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:4x0.500000", "2:4x"}));

    message.Clear();
    message.Send(4, "x", 0.5f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(MessageTest, ListenerAddedTwiceRunsTwiceUntilRemovedOnce) {
    Message<int> message;
    int total = 0;
    // Kept in a named callback because removal has to be given the one that was added. One removal
    // takes out one of the two entries: 5 + 5 + 1 = 11.
    const Callback<void(int)> add = [&](int amount) { total += amount; };
    message.AddListener(add);
    message.AddListener(add);
    message.Send(5);
    message.RemoveListener(add);
    message.Send(1);
    EXPECT_EQ(total, 11);
}

TEST(MessageTest, ListenerThatUnsubscribesDuringASendStillLetsTheOthersRun) {
    Message<> message;
    CallLog log;
    Callback<void()> once;
    // Declared before it is assigned, since the lambda refers to the callback that holds it.
    once = [&] {
        log.calls.push_back("once");
        message.RemoveListener(once);
    };
    message.AddListener(once);
    message.AddListener(log.Recorder("always"));
    message.Send();
    message.Send();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"once", "always", "always"}));
}

TEST(MessageTest, ThrowingListenerStopsTheRestAfterTheTimeWasRenewed) {
    SetGameTime(6.0f);
    Message<> message;
    int later = 0;
    message.AddListener([] { throw std::runtime_error("listener"); });
    message.AddListener([&] { ++later; });
    EXPECT_THROW(message.Send(), std::runtime_error);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(message.LastCallTime(), 6.0f);
}

}  // namespace
