#pragma once
// Attempt: an action that may be refused. One tryer decides whether it happens; when it happens,
// its listeners are told with the attempt's arguments and the game time is recorded.
//
// Forms, at global scope: `Attempt<>` without arguments (its tryer is a TryerDelegate),
// `Attempt<T>` and `Attempt<T, TV>` (their tryer is the nested GenericTryerDelegate taking the
// same arguments); any further argument count works alike.
//
// Unlike an activity's approvers, the tryer is run as one chain: with several callbacks every one
// of them runs, in order, and the last one's answer decides. With no tryer, Try refuses. The time
// stamp is taken only after listeners actually ran. Exceptions from the tryer or a listener reach
// the caller of Try; a throwing tryer leaves LastExecutionTime as it was, a throwing listener stops
// the later listeners and the stamp. Main thread only; a run works on the chains as they stood
// when it began.
#include <utility>

#include "kestrix/core/callback.h"
#include "kestrix/core/callback_chain.h"
#include "kestrix/core/tryer_delegate.h"
#include "platform/runtime/time.h"

template <class... Args>
class Attempt {
public:
    using GenericTryerDelegate = CallbackChain<bool(Args...)>;
    using Listener = Callback<void(Args...)>;

    float LastExecutionTime() const { return lastExecutionTime; }

    // Replaces the tryer (nullptr or an empty chain removes it).
    void SetTryer(GenericTryerDelegate newTryer) { tryer = std::move(newTryer); }
    void AddListener(const Listener& listener) { listeners.Add(listener); }
    void RemoveListener(const Listener& listener) { listeners.Remove(listener); }

    bool Try(Args... args) {
        if (tryer.Empty()) return false;
        if (!tryer(args...)) return false;
        if (!listeners.Empty()) {
            listeners(args...);
            lastExecutionTime = platform::Time::time();
        }
        return true;
    }

private:
    GenericTryerDelegate tryer;
    CallbackChain<void(Args...)> listeners;
    float lastExecutionTime = 0;
};

template <>
class Attempt<> {
public:
    using Listener = Callback<void()>;

    float LastExecutionTime() const { return lastExecutionTime; }

    void SetTryer(TryerDelegate newTryer) { tryer = std::move(newTryer); }
    void AddListener(const Listener& listener) { listeners.Add(listener); }
    void RemoveListener(const Listener& listener) { listeners.Remove(listener); }

    bool Try();

private:
    TryerDelegate tryer;
    CallbackChain<void()> listeners;
    float lastExecutionTime = 0;
};
