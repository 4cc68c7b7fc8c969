/*
 * Holds the plain activity's transitions and the helpers that the form with a parameter also uses.
 * Starts pass through BeginRunning and stops through EndRunning, after any approvers were asked,
 * so a refusal changes nothing.
 */
#include "kestrix/core/activity.h"

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace activity_detail {

void WarnNoStartTryer() {
    platform::Log::Warning(
        "[Activity] - You tried to start an activity which has no tryer (if no one checks if the activity can "
        "start, it won't start).");
}

bool RunListeners(const AtomicCallbackChain<void()>& listeners) {
    // Runs a snapshot, so listeners may subscribe or unsubscribe while it is being called.
    const CallbackChain<void()> chain = listeners.Load();
    if (chain.Empty()) return false;
    chain();
    return true;
}

}  // namespace activity_detail

void Activity<>::ForceStart(bool bypassState) {
    if (isActive && !bypassState) return;
    BeginRunning();
}

bool Activity<>::TryStart(bool bypassState) {
    // bypassState lifts only this check: the approvers are still asked, and a restart runs the
    // start listeners again with no stop in between.
    if (isActive && !bypassState) return false;
    if (StartTryers.Empty()) {
        activity_detail::WarnNoStartTryer();
        return false;
    }
    if (!CallStartApprovers()) return false;
    BeginRunning();
    return true;
}

bool Activity<>::TryStop() {
    if (!isActive || StopTryers.Empty()) return false;
    if (!CallStopApprovers()) return false;
    EndRunning();
    return true;
}

void Activity<>::ForceStop() {
    if (!isActive) return;
    EndRunning();
}

void Activity<>::BeginRunning() {
    // Set before the listeners run, so they already see the activity as active.
    isActive = true;
    if (activity_detail::RunListeners(StartCallbacks)) lastStartTime = platform::Time::time();
}

void Activity<>::EndRunning() {
    isActive = false;
    if (activity_detail::RunListeners(StopCallbacks)) lastEndTime = platform::Time::time();
}
