/*
 * Runs coroutines on behalf of an owner, which is identified only by its address. Start runs a
 * routine at once up to its first wait; each wait records in the promise the frame, and for timed
 * waits the time, before which it must not go on. Step then resumes those that are due. Stopping
 * marks an entry and frees its coroutine, or leaves that to Resume if the routine is running at
 * that moment; the entries themselves leave the list only in Step.
 */
#include "platform/runtime/routine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace platform {

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    resumeFrame = Time::frameCount() + 1;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    // The frame limit holds here too, so a wait of zero seconds still lasts until the next frame.
    resumeFrame = Time::frameCount() + 1;
    resumeTime = Time::time() + w.seconds;
    return {};
}

namespace {

struct Running {
    const void* owner;
    // Called only when an error is reported, so it gives the owner's name as of then.
    std::function<std::string()> ownerName;
    std::string name;
    Routine routine;
    bool stopped = false;
    bool resuming = false;  // inside its own resume: it cannot be destroyed yet
};

struct Routines {
    // Held by pointer, so that a reference to an entry survives the vector growing when a routine
    // starts another one.
    std::vector<std::unique_ptr<Running>> list;
    size_t running = 0;  // not stopped: lets StopAll skip the list when nothing runs
};

Routines& R() {
    // Never destroyed: behaviours deleted during exit still stop their routines here.
    static auto& routines = *new Routines;
    return routines;
}
std::vector<std::unique_ptr<Running>>& List() { return R().list; }

void MarkStopped(Running& r) {
    // A routine stopped during its own resume passes here twice, once from the stop and once from
    // Finish, but must be counted down once.
    if (r.stopped) return;
    r.stopped = true;
    --R().running;
}

void Finish(Running& r) {
    MarkStopped(r);
    r.routine.Reset();
}

void Resume(Running& r) {
    // The body may stop itself, directly or through its owner, and destroying a coroutine that is
    // not suspended is undefined behaviour; the flag makes StopWhere hold back.
    r.resuming = true;
    r.routine.handle().resume();
    r.resuming = false;
    auto& p = r.routine.handle().promise();
    if (p.error) {
        try {
            // Rethrown only to reach its message; the error ends this routine and does not leave
            // Resume for standard or other exceptions.
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Error("routine '" + r.name + "' on '" + r.ownerName() + "' ended by an error: " + e.what());
        } catch (...) {
            Log::Error("routine '" + r.name + "' on '" + r.ownerName() + "' ended by an unknown error");
        }
        Finish(r);
    } else if (r.stopped || r.routine.done()) {
        Finish(r);
    }
}

void StopWhere(const void* owner, const std::string* name) {
    for (auto& r : List())
        if (r->owner == owner && !r->stopped && (!name || r->name == *name)) {
            MarkStopped(*r);
            if (!r->resuming) r->routine.Reset();
        }
}

}  // namespace

void RoutineRunner::Start(const void* owner, std::function<std::string()> ownerName, std::string name, Routine routine) {
    if (!routine.valid()) return;
    auto& list = List();
    list.push_back(std::make_unique<Running>(Running{owner, std::move(ownerName), std::move(name), std::move(routine)}));
    ++R().running;
    Running& r = *list.back();
    // The routine may already be finished when this returns; its entry then stays, marked as
    // stopped, until Step clears it.
    Resume(r);
}

void RoutineRunner::Stop(const void* owner, const std::string& name) { StopWhere(owner, &name); }
void RoutineRunner::StopAll(const void* owner) {
    if (R().running > 0) StopWhere(owner, nullptr);
}

bool RoutineRunner::IsRunning(const void* owner, const std::string& name) {
    for (auto& r : List())
        if (r->owner == owner && !r->stopped && r->name == name) return true;
    return false;
}

void RoutineRunner::Step() {
    auto& list = List();
    const int frame = Time::frameCount();
    const float now = Time::time();
    // Routines started during this step wait for the next frame: they are past the count.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = *list[i];
        if (r.stopped) continue;
        auto& p = r.routine.handle().promise();
        // A wait of 0.5 seconds begun in frame 100 at time 2.0 is due once the frame is at least
        // 101 and the time at least 2.5.
        bool due = frame >= p.resumeFrame && (p.wait != Routine::promise_type::Wait::Seconds || now >= p.resumeTime);
        if (due) Resume(r);
    }
    // Erasing after the loop keeps its indices valid while routines stop one another.
    std::erase_if(list, [](auto& r) { return r->stopped && !r->resuming; });
}

size_t RoutineRunner::Count() {
    size_t n = 0;
    for (auto& r : List()) n += !r->stopped;
    return n;
}

}  // namespace platform
