#pragma once
// UIEvent: a multicast event of the UI with no argument (UIEvent<>) or one (UIEvent<T>).
//
// It has two kinds of listener:
//   - persistent calls, wired in scene files: a target object and the name of one of its
//     reflected methods, with the event's own argument, a fixed argument or none
//     (platform/object/persistent_call.h);
//   - code listeners, added with AddListener and taken out with RemoveListener.
// Invoke runs the persistent calls in order, then the code listeners in the order they were
// added, each list as it stood when the run began. A persistent call whose target has been
// destroyed is skipped; one that names a method the target lacks, or whose argument does not
// fit, is reported as an error line and skipped.
//
// A copy (Instantiate clones components by copy) takes the persistent calls only: code
// listeners belong to the code that added them, not to the copied object.
#include <functional>
#include <utility>
#include <vector>

#include "platform/object/persistent_call.h"
#include "platform/object/type_key.h"

namespace platform {

namespace ui_event_detail {
// Calls one wired listener. `eventArg` is the event's argument (null for an event without one)
// and `eventArgType` its type.
void InvokePersistentCall(const PersistentCall& call, const void* eventArg, TypeKey eventArgType);
}  // namespace ui_event_detail

template <typename Signature>
class UIEventBase {
public:
    static constexpr bool kReflectAsEvent = true;

    // The listeners a scene file wired. The reflection layer reads and fills this list.
    std::vector<PersistentCall>& PersistentCalls() { return persistentCalls_; }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistentCalls_; }
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls_.size()); }

    // Adds a code listener; returns its id for RemoveListener.
    int AddListener(std::function<Signature> listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    // Takes out the code listener with this id; an unknown id is ignored.
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    // Takes out every code listener; persistent calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

protected:
    UIEventBase() = default;
    UIEventBase(const UIEventBase& other) : persistentCalls_(other.persistentCalls_) {}
    UIEventBase(UIEventBase&&) noexcept = default;
    // Assignment makes this event a copy: the other's persistent calls, no code listeners.
    UIEventBase& operator=(const UIEventBase& other) {
        if (this != &other) {
            persistentCalls_ = other.persistentCalls_;
            listeners_.clear();
        }
        return *this;
    }
    UIEventBase& operator=(UIEventBase&&) noexcept = default;
    ~UIEventBase() = default;

    struct Listener {
        int id;
        std::function<Signature> fn;
    };
    std::vector<PersistentCall> persistentCalls_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

template <typename... Args>
class UIEvent;

template <>
class UIEvent<> : public UIEventBase<void()> {
public:
    UIEvent() = default;  // not an aggregate: its base's constructors are protected

    void Invoke() {
        if (persistentCalls_.empty() && listeners_.empty()) return;  // most events, most of the time
        // Copies first: a listener may change the lists, or the object that holds this event.
        const auto calls = persistentCalls_;
        const auto listeners = listeners_;
        for (const auto& call : calls) ui_event_detail::InvokePersistentCall(call, nullptr, TypeKey());
        for (const auto& l : listeners) l.fn();
    }
};

template <typename T>
class UIEvent<T> : public UIEventBase<void(const T&)> {
public:
    using ArgumentType = T;

    UIEvent() = default;  // not an aggregate: its base's constructors are protected

    void Invoke(const T& arg) {
        if (this->persistentCalls_.empty() && this->listeners_.empty()) return;
        const auto calls = this->persistentCalls_;
        const auto listeners = this->listeners_;
        for (const auto& call : calls) ui_event_detail::InvokePersistentCall(call, &arg, KeyOf<T>());
        for (const auto& l : listeners) l.fn(arg);
    }
};

}  // namespace platform
