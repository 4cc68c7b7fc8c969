#pragma once
// AtomicCallbackChain<R(Args...)>: a callback chain that several threads may subscribe to and
// unsubscribe from at the same time, without locks. It holds the listener chains of Activity.
//
// Every change builds a new chain from the one read and installs it with a compare-and-swap,
// retried until no other thread installed another chain in between, so concurrent Add and Remove
// calls are never lost. Load() returns the chain as it stands (a snapshot that stays valid
// whatever happens afterwards); runs work on such snapshots.
//
// Reclaiming the replaced chains safely is the subtle part: a thread that has just read the
// installed node may still be copying its chain while another thread replaces it. The installed
// word therefore packs the node address with a count of the threads that currently hold it
// ("split reference counting"): a reader raises the count with a compare-and-swap before it looks
// at the node and lowers it again afterwards; the thread that replaces a node hands the holds it
// saw over to the node's own counter, and whoever drops the last hold deletes the node. All steps
// are single-word atomic operations, so the structure is lock-free.
//
// The node address lives in the low 48 bits of the word (user-space heap addresses on x86-64,
// AArch64 without pointer tagging and wasm32), the hold count in the high 16 bits; a node
// address outside that range terminates the program rather than corrupting the chain.
#include <atomic>
#include <cstdint>
#include <exception>
#include <utility>

#include "kestrix/core/callback_chain.h"

template <class Signature>
class AtomicCallbackChain {
public:
    using Chain = CallbackChain<Signature>;
    using Member = typename Chain::Member;

    AtomicCallbackChain() = default;
    AtomicCallbackChain(const AtomicCallbackChain&) = delete;
    AtomicCallbackChain& operator=(const AtomicCallbackChain&) = delete;
    ~AtomicCallbackChain() { delete NodeOf(word_.load(std::memory_order_acquire)); }

    Chain Load() const {
        const std::uint64_t held = Hold();
        Node* node = NodeOf(held);
        if (!node) return {};
        Chain chain = node->chain;  // copying shares the immutable member list; it cannot throw
        Release(node);
        return chain;
    }

    void Add(const Member& member) {
        Update([&member](Chain chain) {
            chain.Add(member);
            return chain;
        });
    }

    void Remove(const Member& member) {
        Update([&member](Chain chain) {
            chain.Remove(member);
            return chain;
        });
    }

private:
    struct Node {
        explicit Node(Chain c) : chain(std::move(c)) {}
        const Chain chain;
        // Holds handed over when the node was replaced, minus holds released since; the node is
        // deleted when it returns to zero.
        std::atomic<std::int64_t> releasedHolds{0};
    };

    static constexpr int kCountShift = 48;
    static constexpr std::uint64_t kOneHold = std::uint64_t{1} << kCountShift;
    static constexpr std::uint64_t kAddressMask = kOneHold - 1;
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

    static Node* NodeOf(std::uint64_t word) {
        return reinterpret_cast<Node*>(static_cast<std::uintptr_t>(word & kAddressMask));
    }
    static std::uint64_t HoldsOf(std::uint64_t word) { return word >> kCountShift; }

    // The word that installs a node: its address with the one hold of the installed word itself.
    static std::uint64_t InstalledWord(Node* node) {
        if (!node) return 0;
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
        if ((address & ~kAddressMask) != 0) std::terminate();
        return address | kOneHold;
    }

    // Takes a hold on the installed node and returns the word including that hold. A null
    // address (the empty chain) needs no hold.
    std::uint64_t Hold() const {
        std::uint64_t word = word_.load(std::memory_order_acquire);
        while (NodeOf(word) != nullptr) {
            if (word_.compare_exchange_weak(word, word + kOneHold, std::memory_order_acq_rel, std::memory_order_acquire))
                return word + kOneHold;
        }
        return word;
    }

    // Gives a hold back: into the installed word while the node is still installed, otherwise to
    // the node's own counter.
    void Release(Node* node) const {
        std::uint64_t word = word_.load(std::memory_order_acquire);
        while (NodeOf(word) == node) {
            if (word_.compare_exchange_weak(word, word - kOneHold, std::memory_order_acq_rel, std::memory_order_acquire))
                return;
        }
        if (node->releasedHolds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node;
    }

    // After `node` was replaced by a compare-and-swap that saw `word`: hands the holds of the
    // other threads over to the node (the installed word's own hold and ours end here).
    static void Retire(Node* node, std::uint64_t word) {
        const auto others = static_cast<std::int64_t>(HoldsOf(word)) - 2;
        if (node->releasedHolds.fetch_add(others, std::memory_order_acq_rel) == -others) delete node;
    }

    template <class Change>
    void Update(Change change) {
        std::uint64_t seen = Hold();
        for (;;) {
            Node* current = NodeOf(seen);
            Node* replacement = nullptr;
            try {
                const Chain& before = current ? current->chain : Chain{};
                Chain after = change(before);
                if (after == before) {  // e.g. removing a callback that is not there
                    if (current) Release(current);
                    return;
                }
                if (!after.Empty()) replacement = new Node(std::move(after));
            } catch (...) {
                if (current) Release(current);
                throw;
            }
            const std::uint64_t desired = InstalledWord(replacement);
            // A failure that only changed the hold count still leaves `current` installed: retry
            // with the chain already built.
            while (NodeOf(seen) == current) {
                if (word_.compare_exchange_weak(seen, desired, std::memory_order_acq_rel, std::memory_order_acquire)) {
                    if (current) Retire(current, seen);
                    return;
                }
            }
            // Another thread installed a chain in between: start again from that one.
            delete replacement;
            if (current) Release(current);
            seen = Hold();
        }
    }

    mutable std::atomic<std::uint64_t> word_{0};
};
