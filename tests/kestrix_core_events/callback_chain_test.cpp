/*
 * Checks what makes two callbacks equal and how a chain of them runs. Equality matters because a
 * chain finds the entry to remove by comparing callbacks, so the identity tests come first and the
 * chain tests build on them. A chain calls its members in order, returns the last result and works
 * on the list as it was when the run began. An empty chain does nothing if no result is expected
 * and throws if one is.
 */
#include "kestrix/core/callback_chain.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "event_test_support.h"
#include "kestrix/core/tryer_delegate.h"

namespace {

int calls = 0;
void CountCall() { ++calls; }
void OtherCall() {}
void TakesText(const std::string&) {}

struct Counter {
    int count = 0;
    void Increment() { ++count; }
    void Reset() { count = 0; }
    void Peek() const {}
};

// Adds nothing of its own; it is there to bind a base class method through a derived object.
struct DerivedCounter : Counter {};

TEST(CallbackTest, IdentityDecidesWhichCallbacksAreTheSame) {
    Counter first, second;
    const DerivedCounter derived;
    auto lambda = [] {};
    const Callback<void()> handle = lambda;
    // A copy keeps the identity of its handle, whereas converting the same lambda twice gives two
    // different callbacks. Both appear in the table below.
    const Callback<void()> handleCopy = handle;

    struct Case {
        const char* what;
        Callback<void()> a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"same function", &CountCall, &CountCall, true},
        {"different functions", &CountCall, &OtherCall, false},
        {"same object and method", {first, &Counter::Increment}, {first, &Counter::Increment}, true},
        {"other object", {first, &Counter::Increment}, {second, &Counter::Increment}, false},
        {"other method", {first, &Counter::Increment}, {first, &Counter::Reset}, false},
        {"const method through a derived object", {derived, &Counter::Peek}, {derived, &Counter::Peek}, true},
        {"a handle and its copy", handle, handleCopy, true},
        {"two handles of one lambda", Callback<void()>(lambda), Callback<void()>(lambda), false},
        {"function and handle", &CountCall, handle, false},
        {"empty and empty", nullptr, Callback<void()>(), true},
        {"empty and function", nullptr, &CountCall, false},
        {"null function pointer is empty", static_cast<void (*)()>(nullptr), nullptr, true},
        {"empty std::function is empty", std::function<void()>(), nullptr, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.same) << c.what;
}

TEST(CallbackTest, FunctionOfACompatibleSignatureKeepsItsIdentity) {
    // The chain passes a string by value while the function takes a const reference. The function
    // must still be recognised for removal despite the adapted signature.
    CallbackChain<void(std::string)> chain;
    chain.Add(&TakesText);
    chain.Remove(&TakesText);
    EXPECT_TRUE(chain.Empty());
}

TEST(CallbackTest, CallsBoundMemberAndMutableLambda) {
    Counter counter;
    const Callback<void()> increment(counter, &Counter::Increment);
    increment();
    increment();
    EXPECT_EQ(counter.count, 2);

    // The counter lives inside the callback and survives between calls, even through a const
    // handle: the first call gives 1, the second 2.
    const Callback<int()> next = [n = 0]() mutable { return ++n; };
    next();
    EXPECT_EQ(next(), 2);
    EXPECT_THROW(Callback<void()>()(), std::bad_function_call);
}

TEST(CallbackChainTest, RunsMembersInOrderAndYieldsTheLastResult) {
    std::vector<int> seen;
    CallbackChain<int(int)> chain;
    chain.Add([&](int x) {
        seen.push_back(x);
        return x + 1;
    });
    chain.Add([&](int x) {
        seen.push_back(x * 10);
        return x + 2;
    });
    // Both members receive 5, not each other's result. The value 7 is 5 + 2 from the last one, and
    // the 6 of the first is dropped.
    EXPECT_EQ(chain(5), 7);
    EXPECT_EQ(seen, (std::vector<int>{5, 50}));
}

TEST(CallbackChainTest, RemoveTakesOutTheLastOccurrenceOnly) {
    CallLog log;
    const Callback<void()> a = log.Recorder("a");
    const Callback<void()> b = log.Recorder("b");
    CallbackChain<void()> chain{a, b, a};
    // The later of the two equal entries goes, so the order left is a, b. Taking the first one
    // would leave b, a.
    chain.Remove(a);
    chain();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b"}));

    chain.Remove(Callback<void()>(log.Recorder("a")));  // an equal-looking but other handle: absent
    EXPECT_EQ(chain.Size(), 2u);
    chain.Remove(a);
    chain.Remove(b);
    EXPECT_TRUE(chain.Empty());
    // A chain emptied by removals equals one built from null, so the two count as the same state.
    EXPECT_EQ(chain, CallbackChain<void()>(nullptr));
}

TEST(CallbackChainTest, ChangesDuringARunAffectTheNextRunOnly) {
    CallLog log;
    CallbackChain<void()> chain;
    const Callback<void()> late = log.Recorder("late");
    // Declared before it is assigned, because the lambda refers to its own handle to take itself
    // out.
    Callback<void()> self;
    self = [&] {
        log.calls.push_back("self");
        chain.Remove(self);  // drops the list this run started with
        chain.Add(late);
    };
    const Callback<void()> after = log.Recorder("after");
    chain.Add(self);
    chain.Add(after);

    chain();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"self", "after"}));
    log.calls.clear();
    // The list is now after, late: the first run removed self and put the new entry at the end.
    chain();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"after", "late"}));
}

TEST(CallbackChainTest, AFailingMemberStopsTheRestAndReachesTheCaller) {
    CallLog log;
    // The exception in the middle leaves the first entry logged and keeps the third from running.
    CallbackChain<void()> chain{log.Recorder("first"), [] { throw std::runtime_error("boom"); }, log.Recorder("third")};
    EXPECT_THROW(chain(), std::runtime_error);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));
}

TEST(CallbackChainTest, EmptyChainIsNone) {
    const CallbackChain<void()> none;
    EXPECT_NO_THROW(none());
    const TryerDelegate noTryer = nullptr;
    EXPECT_TRUE(noTryer.Empty());
    // A tryer chain has to return an answer, so unlike the void chain above it can't simply do
    // nothing when empty.
    EXPECT_THROW(noTryer(), std::bad_function_call);  // no member to answer

    CallbackChain<void()> chain;
    chain.Add(nullptr);  // empty callbacks are not members
    EXPECT_TRUE(chain.Empty());
}

}  // namespace
