// Listeners subscribe and unsubscribe from several threads at once while the main thread keeps
// running the chains; afterwards every subscription that was not taken back must still be there,
// exactly once. Also run under ThreadSanitizer (the tsan preset).
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "kestrix/core/activity.h"

namespace {

// 8 threads with 200 callbacks each make 1600 counters, one for every callback.
constexpr int kThreads = 8;
constexpr int kPerThread = 200;

class ActivityConcurrencyTest : public ::testing::Test {
protected:
    // The counters get their full number at once, because a vector of atomics cannot grow: atomics
    // can't be moved. Each handle captures its own index and so raises just its own counter.
    ActivityConcurrencyTest() : hits(kThreads * kPerThread) {
        for (std::size_t i = 0; i < hits.size(); ++i) handles.emplace_back([this, i] { hits[i].fetch_add(1); });
    }

    // Handles lie thread by thread in one flat list: thread 2, index 5 is entry 405.
    const Callback<void()>& Handle(int thread, int index) const { return handles[thread * kPerThread + index]; }
    int Hits(int thread, int index) const { return hits[thread * kPerThread + index].load(); }
    // Runs during the concurrent part add an unpredictable number of hits, so the counters are
    // cleared before a run whose hits are checked.
    void ResetHits() {
        for (auto& hit : hits) hit.store(0);
        shared.store(0);
    }

    // Runs `work(thread)` on kThreads threads released together, while the main thread keeps
    // starting and stopping the activity.
    template <class Work>
    void RunConcurrently(Work work) {
        std::atomic<bool> go{false};
        std::atomic<int> finished{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The thread number is copied because the loop goes on changing it. The rest is
            // captured by reference, which holds because the threads are joined before this
            // function returns.
            threads.emplace_back([&, t] {
                while (!go.load()) std::this_thread::yield();
                work(t);
                finished.fetch_add(1);
            });
        }
        go.store(true);
        // Keeps the listener lists in use until the last thread has finished its work. The bypass
        // argument makes the start run its listeners whatever the state.
        while (finished.load() < kThreads) {
            activity.ForceStart(true);
            activity.ForceStop();
        }
        for (auto& thread : threads) thread.join();
    }

    Activity<> activity;
    std::vector<std::atomic<int>> hits;
    std::vector<Callback<void()>> handles;
    std::atomic<int> shared{0};
    // One handle for all threads. Converting the lambda anew for each thread would give callbacks
    // that don't compare equal.
    const Callback<void()> sharedHandle = [this] { shared.fetch_add(1); };
};

TEST_F(ActivityConcurrencyTest, ConcurrentAddsAndRemovesLoseNoSubscription) {
    RunConcurrently([this](int t) {
        for (int i = 0; i < kPerThread; ++i) {
            activity.AddStartListener(Handle(t, i));
            activity.AddStopListener(Handle(t, i));
            if (i % 2 == 1) activity.RemoveStartListener(Handle(t, i));  // stop listeners keep all
            activity.AddStartListener(sharedHandle);                     // the same callback from every thread
            // Each thread adds the shared handle 200 times and takes it back 199 times, so one
            // subscription per thread stays, 8 in total. Its own add comes first, so there is an
            // entry to remove.
            if (i > 0) activity.RemoveStartListener(sharedHandle);
        }
    });

    ResetHits();
    activity.ForceStart(true);
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(Hits(t, i), i % 2 == 0 ? 1 : 0) << "thread " << t << " #" << i;
    EXPECT_EQ(shared.load(), kThreads);

    ResetHits();
    // The start above left the activity active, so this stop reaches its listeners.
    activity.ForceStop();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(Hits(t, i), 1) << "thread " << t << " #" << i;
}

TEST_F(ActivityConcurrencyTest, ChurningSubscriptionsLeaveOnlyTheKeptOnes) {
    RunConcurrently([this](int t) {
        // Each thread builds its own handle, so a removal can't take out another thread's
        // temporary entry.
        const Callback<void()> temporary = [] {};
        for (int i = 0; i < kPerThread; ++i) {
            activity.AddStartListener(temporary);
            activity.AddStartListener(Handle(t, i));
            activity.RemoveStartListener(temporary);
        }
        // Drops the even indexes and keeps the odd ones, which leaves 100 per thread and 800 in
        // total.
        for (int i = 0; i < kPerThread; i += 2) activity.RemoveStartListener(Handle(t, i));
    });

    ResetHits();
    activity.ForceStart(true);
    int total = 0;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(Hits(t, i), i % 2) << "thread " << t << " #" << i;
            total += Hits(t, i);
        }
    EXPECT_EQ(total, kThreads * kPerThread / 2);
}

}  // namespace
