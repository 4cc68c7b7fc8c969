#pragma once
// Message: a list of listeners that are all called, in subscription order, when it is sent.
//
// Forms, at global scope: `Message<>` without arguments, which also records the game time of its
// last send (LastCallTime, renewed just before the first listener runs, so listeners already see
// it; a send to nobody keeps it), and `Message<T>`, `Message<T, TV>`, `Message<T, TV, TK>`
// whose Send hands its arguments to every listener (any further argument count works alike).
//
// Clear() removes every listener; LastCallTime keeps its value. An exception thrown by a listener
// stops the later ones and reaches the caller of Send. Main thread only; a send works on the
// listeners as they stood when it began.
#include <utility>

#include "kestrix/core/callback.h"
#include "kestrix/core/callback_chain.h"

template <class... Args>
class Message {
public:
    using Listener = Callback<void(Args...)>;

    void AddListener(const Listener& listener) { callbacks.Add(listener); }
    void RemoveListener(const Listener& listener) { callbacks.Remove(listener); }
    void Send(Args... args) const { callbacks(args...); }
    void Clear() { callbacks.Clear(); }

private:
    CallbackChain<void(Args...)> callbacks;
};

template <>
class Message<> {
public:
    using Listener = Callback<void()>;

    float LastCallTime() const { return callTime; }

    void AddListener(const Listener& listener) { callbacks.Add(listener); }
    void RemoveListener(const Listener& listener) { callbacks.Remove(listener); }
    void Send();
    void Clear() { callbacks.Clear(); }

private:
    CallbackChain<void()> callbacks;
    float callTime = 0;
};
