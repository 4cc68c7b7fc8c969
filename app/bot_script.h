#pragma once
// The bots' scripts: coroutines that play part of a game frame by frame, stepped by a runner
// that the bot calls once before each frame.
#include <exception>
#include <utility>
#include <vector>

#include "platform/runtime/coroutine.h"

namespace tidyfold {

// A coroutine that plays part of the bot's game. It runs when awaited (ScriptRunner::Run) and
// suspends for a frame at ScriptRunner::NextFrame.
class Script {
public:
    struct promise_type {
        std::exception_ptr error;
        Script get_return_object() { return Script(Handle::from_promise(*this)); }
        platform::coro::suspend_always initial_suspend() noexcept { return {}; }
        platform::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = platform::coro::coroutine_handle<promise_type>;

    Script() = default;
    Script(Script&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Script& operator=(Script&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~Script() {
        if (handle_) handle_.destroy();
    }
    Handle handle() const { return handle_; }

private:
    explicit Script(Handle handle) : handle_(handle) {}
    Handle handle_ = nullptr;
};

// Steps a stack of scripts: the innermost awaited script runs until it waits for a frame; a
// finished script hands back to the one that awaited it. Every resume starts from Step, so the
// stack never grows on the machine's stack.
class ScriptRunner {
public:
    void Start(Script root) {
        root_ = std::move(root);
        stack_ = {root_.handle()};
    }

    // Runs until a script waits for the next frame (true) or the root has ended (false). A
    // failure raised by a script reaches the caller.
    bool Step() {
        frameDone_ = false;
        while (!stack_.empty()) {
            Script::Handle top = stack_.back();
            if (top.done()) {
                stack_.pop_back();
                continue;
            }
            top.resume();
            if (frameDone_) return true;
        }
        if (root_.handle() && root_.handle().promise().error) std::rethrow_exception(root_.handle().promise().error);
        return false;
    }

    auto NextFrame() {
        struct Awaiter {
            ScriptRunner* runner;
            bool await_ready() const noexcept { return false; }
            void await_suspend(platform::coro::coroutine_handle<>) const noexcept { runner->frameDone_ = true; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

    auto Run(Script child) {
        struct Awaiter {
            ScriptRunner* runner;
            Script child;
            bool await_ready() const noexcept { return false; }
            void await_suspend(platform::coro::coroutine_handle<>) { runner->stack_.push_back(child.handle()); }
            void await_resume() const {
                if (auto error = child.handle().promise().error) std::rethrow_exception(error);
            }
        };
        return Awaiter{this, std::move(child)};
    }

private:
    Script root_;
    std::vector<Script::Handle> stack_;
    bool frameDone_ = false;
};

}  // namespace tidyfold
