#pragma once
// CallbackChain<R(Args...)>: an ordered list of callbacks of one signature, the listener lists,
// tryers and filters of the event primitives.
//
// - Add appends; a callback may stand twice and then runs twice. Empty callbacks are ignored.
// - Remove takes out the last occurrence of a callback (see callback.h for what "the same"
//   means) and does nothing when it is absent.
// - An empty chain is the same as none: a default chain, `nullptr` and a chain whose members were
//   all removed are alike.
// - Running the chain calls every member in order with the same arguments and yields the last
//   member's result. An exception thrown by a member stops the members after it and reaches the
//   caller. A run works on the chain as it stood when it began: members that add or remove
//   callbacks of the chain being run change the next run only.
// - Running an empty chain does nothing when the result is void; for a chain with a result it
//   throws std::bad_function_call, as there is no last member to answer (test Empty() first).
//
// The member list is immutable and shared, so copying a chain is cheap and a copy is a snapshot:
// `for (auto& member : chain)` iterates the members as they stood. Changing a chain builds a new
// list. A chain object is not synchronised; see atomic_callback_chain.h for the shared form.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "kestrix/core/callback.h"

template <class Signature>
class CallbackChain;

template <class R, class... Args>
class CallbackChain<R(Args...)> {
public:
    using Member = Callback<R(Args...)>;
    using const_iterator = typename std::vector<Member>::const_iterator;

    CallbackChain() = default;
    CallbackChain(std::nullptr_t) {}                          // NOLINT: implicit, "no chain"
    CallbackChain(Member member) { Add(std::move(member)); }  // NOLINT: implicit, a chain of one
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, CallbackChain> && !std::same_as<std::remove_cvref_t<F>, Member> &&
             std::is_constructible_v<Member, F>) CallbackChain(F&& function)
        : CallbackChain(Member(std::forward<F>(function))) {}  // NOLINT: implicit
    CallbackChain(std::initializer_list<Member> members) {
        for (const Member& member : members) Add(member);
    }

    void Add(Member member) {
        if (!member) return;
        auto next = members_ ? std::make_shared<std::vector<Member>>(*members_) : std::make_shared<std::vector<Member>>();
        next->push_back(std::move(member));
        members_ = std::move(next);
    }

    void Remove(const Member& member) {
        if (!members_) return;
        for (auto it = members_->end(); it != members_->begin();) {
            --it;
            if (*it == member) {
                if (members_->size() == 1) {
                    members_.reset();
                    return;
                }
                auto next = std::make_shared<std::vector<Member>>();
                next->reserve(members_->size() - 1);
                next->insert(next->end(), members_->begin(), it);
                next->insert(next->end(), it + 1, members_->end());
                members_ = std::move(next);
                return;
            }
        }
    }

    void Clear() { members_.reset(); }

    bool Empty() const { return !members_; }
    explicit operator bool() const { return !Empty(); }
    std::size_t Size() const { return members_ ? members_->size() : 0; }
    bool Contains(const Member& member) const {
        return members_ && std::find(members_->begin(), members_->end(), member) != members_->end();
    }

    const_iterator begin() const { return members_ ? members_->cbegin() : const_iterator{}; }
    const_iterator end() const { return members_ ? members_->cend() : const_iterator{}; }

    R operator()(Args... args) const {
        const auto snapshot = members_;  // keeps this run's list alive whatever the members do
        if (!snapshot) {
            if constexpr (std::is_void_v<R>) return;
            else throw std::bad_function_call();
        }
        const std::vector<Member>& members = *snapshot;
        for (std::size_t i = 0; i + 1 < members.size(); ++i) members[i](args...);
        return members.back()(args...);
    }

    // Two chains are equal when they hold the same callbacks in the same order.
    friend bool operator==(const CallbackChain& a, const CallbackChain& b) {
        if (a.members_ == b.members_) return true;
        return a.members_ && b.members_ && *a.members_ == *b.members_;
    }

private:
    std::shared_ptr<const std::vector<Member>> members_;  // null when empty
};
