#include "platform/tween/tween_runner.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

TIDYFOLD_REFLECT_ENUM(platform::LoopType)

namespace platform {
namespace {

// Frame deltas are floats: fifty steps of 0.02f add up to a hair under 1. A tween counts as
// finished this close to its end, far below any frame time.
constexpr double kEndTolerance = 1e-5;

struct Store {
    std::vector<TweenState> tweens;
    uint64_t nextId = 1;
    bool stepping = false;
};

Store& S() {
    static Store& store = *new Store;  // never destroyed: callbacks may hold objects that die during exit
    return store;
}

// The share of the way from start to target after `elapsed`, eased, with the loops applied.
float Progress(const TweenState& t, double elapsed) {
    if (t.duration <= 0) return 1.0f;
    double plays = elapsed / t.duration;
    double play = std::floor(plays);
    float local = static_cast<float>(plays - play);
    bool backwards = t.loopType == LoopType::Yoyo && static_cast<int64_t>(play) % 2 == 1;
    return backwards ? EaseAt(t.ease, 1.0f - local) : EaseAt(t.ease, local);
}

// Where the tween ends: the target, or the start after an even number of yoyo plays.
float FinalProgress(const TweenState& t) {
    if (t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0) return 0.0f;
    return 1.0f;
}

void Apply(const TweenState& t, float p) {
    Transform& target = *t.target;
    switch (t.property) {
        case TweenState::Property::Position: target.SetPosition(Vec3::Lerp(t.fromVector, t.toVector, p)); break;
        case TweenState::Property::Rotation: target.SetRotation(Quat::Slerp(t.fromRotation, t.toRotation, p)); break;
        case TweenState::Property::Scale: target.localScale = Vec3::Lerp(t.fromVector, t.toVector, p); break;
    }
}

void RunCallback(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween completion callback failed: ") + e.what());
    } catch (...) {
        Log::Error("tween completion callback failed");
    }
}

// Takes the tween out and, when it completes, applies its end and runs its callback. `index`
// may be stale once the callback has run (it may start or kill tweens).
void Finish(size_t index, bool complete) {
    TweenState& t = S().tweens[index];
    t.alive = false;
    if (!complete) return;
    if (t.target) Apply(t, FinalProgress(t));
    auto callback = std::move(t.onComplete);
    RunCallback(callback);
}

void Compact() {
    if (!S().stepping) std::erase_if(S().tweens, [](const TweenState& t) { return !t.alive; });
}

}  // namespace

TweenHandle TweenRunner::Start(TweenState state) {
    auto& s = S();
    state.id = s.nextId++;
    state.createdFrame = Time::frameCount();
    if (state.duration < 0 || !std::isfinite(state.duration)) state.duration = 0;
    s.tweens.push_back(std::move(state));
    return TweenHandle(s.tweens.back().id);
}

TweenState* TweenRunner::Find(uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& t : S().tweens)
        if (t.id == id) return t.alive ? &t : nullptr;
    return nullptr;
}

void TweenRunner::Kill(uint64_t id, bool complete) {
    auto& tweens = S().tweens;
    for (size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i].id == id && tweens[i].alive) {
            Finish(i, complete && tweens[i].target);
            break;
        }
    Compact();
}

int TweenRunner::KillWhere(const std::function<bool(const TweenState&)>& match, bool complete) {
    // Ids first: completion callbacks may change the list.
    std::vector<uint64_t> ids;
    for (auto& t : S().tweens)
        if (t.alive && match(t)) ids.push_back(t.id);
    for (uint64_t id : ids) Kill(id, complete);
    return static_cast<int>(ids.size());
}

int TweenRunner::Count() {
    int n = 0;
    for (auto& t : S().tweens) n += t.alive && t.target;
    return n;
}

void TweenRunner::Step(float deltaTime) {
    auto& s = S();
    s.stepping = true;
    const int frame = Time::frameCount();
    const size_t count = s.tweens.size();  // tweens started by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        TweenState& t = s.tweens[i];
        if (!t.alive) continue;
        if (!t.target) {
            t.alive = false;
            continue;
        }
        if (t.createdFrame == frame) continue;
        t.elapsed += deltaTime;
        const bool endless = t.loops < 0;
        const double total = static_cast<double>(t.duration) * (t.loops > 0 ? t.loops : 1);
        if (!endless && t.elapsed >= total - kEndTolerance) {
            Finish(i, true);
        } else {
            Apply(t, Progress(t, t.elapsed));
        }
    }
    s.stepping = false;
    Compact();
}

}  // namespace platform
