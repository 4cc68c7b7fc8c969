#pragma once
// Activity: a piece of program state that runs or not, whose start and stop can be gated and
// observed. Approvers ("tryers") are asked before it may start or stop, and every one of them must
// agree; listeners are told after it started or stopped; it records the game time of its last
// start and end.
//
// Two forms, at global scope:
// - `Activity<>` carries no data (C++ cannot name a class and a class template alike, so the
//   plain form is the template without arguments);
// - `Activity<T>` carries a parameter fixed at each start and handed to the approvers; a stop
//   keeps it, so `Parameter()` returns the parameter of the last start.
//
// Approvers and listeners are callback chains (callback_chain.h). An approver chain is asked
// member by member, in subscription order, and the first refusal ends the asking; the listener
// chains run whole. Within a start or a stop the order is: change the state (and the parameter),
// run the listeners, take the time stamp - and the stamp only when there were listeners to run.
// `TryStart` with no start approver writes a warning and refuses; `TryStop` with no stop approver
// refuses silently, so such an activity can be stopped only by `ForceStop`.
//
// Exceptions thrown by approvers and listeners reach the caller: a throwing approver leaves the
// activity unchanged; a throwing listener leaves the new state in place, and the later listeners
// and the time stamp are skipped.
//
// Threads: listeners may be added and removed from any thread at the same time; the listener
// chains are replaced with lock-free compare-and-swap (atomic_callback_chain.h) and no
// subscription is lost. Everything else - approvers, state, parameter, time stamps - belongs to
// the engine's main thread, where game time is read. A run of a chain works on the chain as it
// stood when it began, so callbacks that subscribe or unsubscribe during a run change the next
// run only. An activity is not copyable: its subscribers know it by address.
#include <utility>

#include "kestrix/core/atomic_callback_chain.h"
#include "kestrix/core/callback.h"
#include "kestrix/core/callback_chain.h"
#include "kestrix/core/tryer_delegate.h"
#include "platform/runtime/time.h"

namespace activity_detail {

// Writes the warning of a TryStart without any start approver.
void WarnNoStartTryer();

// Asks every member by itself, in order; the first refusal ends the asking. An empty chain agrees.
template <class Approvers, class... Args>
bool AskEach(const Approvers& chain, const Args&... args) {
    const Approvers approvers = chain;  // the members as they stand, whatever they change
    for (const auto& approver : approvers)
        if (!approver(args...)) return false;
    return true;
}

// Runs the listeners as one chain; true when there were any (the caller then takes its stamp).
bool RunListeners(const AtomicCallbackChain<void()>& listeners);

}  // namespace activity_detail

template <class... T>
class Activity;

template <>
class Activity<> {
public:
    Activity() = default;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    bool IsActive() const { return isActive; }
    float LastStartTime() const { return lastStartTime; }
    float LastEndTime() const { return lastEndTime; }

    // Replace the approver chain whole (nullptr or an empty chain empties it).
    void SetStartTryer(TryerDelegate tryer) { StartTryers = std::move(tryer); }
    void SetStopTryer(TryerDelegate tryer) { StopTryers = std::move(tryer); }

    void AddStartListener(const Callback<void()>& listener) { StartCallbacks.Add(listener); }
    void RemoveStartListener(const Callback<void()>& listener) { StartCallbacks.Remove(listener); }
    void AddStopListener(const Callback<void()>& listener) { StopCallbacks.Add(listener); }
    void RemoveStopListener(const Callback<void()>& listener) { StopCallbacks.Remove(listener); }

    // Starts without asking the approvers. An active activity is started again only with bypassState.
    void ForceStart(bool bypassState = false);
    // Starts when every start approver agrees. An active activity refuses unless bypassState.
    bool TryStart(bool bypassState = false);
    // Stops when every stop approver agrees; false for an inactive activity or no stop approver.
    bool TryStop();
    // Stops without asking the approvers; nothing for an inactive activity.
    void ForceStop();

private:
    bool CallStartApprovers() const { return activity_detail::AskEach(StartTryers); }
    bool CallStopApprovers() const { return activity_detail::AskEach(StopTryers); }
    void BeginRunning();
    void EndRunning();

    float lastStartTime = 0;
    float lastEndTime = 0;
    TryerDelegate StartTryers;
    TryerDelegate StopTryers;
    AtomicCallbackChain<void()> StartCallbacks;
    AtomicCallbackChain<void()> StopCallbacks;
    bool isActive = false;
};

template <class T>
class Activity<T> {
public:
    using ActivityTryerDelegate = CallbackChain<bool(T parameter)>;

    Activity() = default;
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    bool IsActive() const { return isActive; }
    float LastStartTime() const { return lastStartTime; }
    float LastEndTime() const { return lastEndTime; }
    // The parameter of the last start (the default value of T before the first).
    const T& Parameter() const { return parameter; }

    void SetStartTryer(ActivityTryerDelegate tryer) { StartTryers = std::move(tryer); }
    void SetStopTryer(ActivityTryerDelegate tryer) { StopTryers = std::move(tryer); }

    void AddStartListener(const Callback<void()>& listener) { StartCallbacks.Add(listener); }
    void RemoveStartListener(const Callback<void()>& listener) { StartCallbacks.Remove(listener); }
    void AddStopListener(const Callback<void()>& listener) { StopCallbacks.Add(listener); }
    void RemoveStopListener(const Callback<void()>& listener) { StopCallbacks.Remove(listener); }

    // Starts with newParameter without asking the approvers; nothing while active.
    void ForceStart(T newParameter) {
        if (isActive) return;
        parameter = std::move(newParameter);
        isActive = true;
        if (activity_detail::RunListeners(StartCallbacks)) lastStartTime = platform::Time::time();
    }

    // Starts with newParameter when every start approver agrees to it; false while active.
    bool TryStart(T newParameter) {
        if (isActive) return false;
        if (StartTryers.Empty()) {
            activity_detail::WarnNoStartTryer();
            return false;
        }
        if (!CallStartApprovers(newParameter)) return false;
        parameter = std::move(newParameter);
        isActive = true;
        if (activity_detail::RunListeners(StartCallbacks)) lastStartTime = platform::Time::time();
        return true;
    }

    // Stops when every stop approver agrees, asked with the current parameter.
    bool TryStop() {
        if (!isActive || StopTryers.Empty()) return false;
        if (!CallStopApprovers(parameter)) return false;
        EndRunning();
        return true;
    }

    void ForceStop() {
        if (!isActive) return;
        EndRunning();
    }

private:
    bool CallStartApprovers(const T& newParameter) const { return activity_detail::AskEach(StartTryers, newParameter); }
    bool CallStopApprovers(const T& currentParameter) const {
        return activity_detail::AskEach(StopTryers, currentParameter);
    }
    void EndRunning() {
        isActive = false;
        if (activity_detail::RunListeners(StopCallbacks)) lastEndTime = platform::Time::time();
    }

    float lastStartTime = 0;
    float lastEndTime = 0;
    ActivityTryerDelegate StartTryers;
    ActivityTryerDelegate StopTryers;
    AtomicCallbackChain<void()> StartCallbacks;
    AtomicCallbackChain<void()> StopCallbacks;
    T parameter{};
    bool isActive = false;
};
