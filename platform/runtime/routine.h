#pragma once
// Frame routines: C++20 coroutines of a behaviour, resumed by the frame loop.
//
//     Routine Blink() {
//         for (;;) {
//             light.SetEnabled(!light.enabled());
//             co_await WaitForSeconds{0.5f};
//         }
//     }
//     behaviour.StartRoutine("Blink", Blink());
//
// `co_await NextFrame{}` resumes in the routine step of the next frame; `co_await
// WaitForSeconds{t}` once t seconds of game time have passed (never in the same frame); an empty
// std::optional<WaitForSeconds> waits one frame.
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/coroutine.h"

namespace platform {

struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        int resumeFrame = 0;
        float resumeTime = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(WaitForSeconds w);
        coro::suspend_always await_transform(const std::optional<WaitForSeconds>& w) {
            return w ? await_transform(*w) : await_transform(NextFrame{});
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

// The engine's scheduler of routines.
class RoutineRunner {
public:
    // `owner` tells whose routine it is (a behaviour); `ownerName` names the owner in the report
    // of a routine that fails, and is called only while the owner lives: an owner stops all its
    // routines before it goes.
    static void Start(const void* owner, std::function<std::string()> ownerName, std::string name, Routine routine);
    static void Stop(const void* owner, const std::string& name);
    static void StopAll(const void* owner);
    static bool IsRunning(const void* owner, const std::string& name);
    // Frame step 5: resumes every routine whose wait is over.
    static void Step();
    static size_t Count();
};

}  // namespace platform
