/*
 * Keeps one process-wide list of hooks, sorted by phase and order, and runs a frame as a fixed
 * sequence of subsystem calls with the hooks of each phase in between. A hook added or removed
 * while a phase runs changes the list at once, but that phase keeps calling the copies it took at
 * its start. Reset leaves the hooks registered.
 */
#include "platform/runtime/engine.h"

#include <algorithm>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace platform {
namespace {
struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};
struct Hooks {
    std::vector<Hook> list;
    int nextId = 1;
};
Hooks& H() {
    static Hooks& hooks = *new Hooks;  // engine services live for the whole process
    return hooks;
}

void RunPhase(FramePhase phase) {
    // A copy: hooks may add or remove hooks.
    std::vector<std::function<void()>> fns;
    // A hook removed by an earlier one of its phase is still called this once, so what it captures
    // must outlive the phase.
    for (auto& h : H().list)
        if (h.phase == phase) fns.push_back(h.fn);
    for (auto& fn : fns) fn();
}
}  // namespace

int Engine::AddHook(FramePhase phase, int order, std::function<void()> hook) {
    auto& h = H();
    int id = h.nextId++;
    h.list.push_back({id, phase, order, std::move(hook)});
    // Stability keeps equal orders in order of adding: 0, 10, 0 run as first, third, second.
    std::stable_sort(h.list.begin(), h.list.end(), [](const Hook& a, const Hook& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

void Engine::RemoveHook(int id) { std::erase_if(H().list, [id](const Hook& h) { return h.id == id; }); }

void Engine::RunFrame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    Input::BeginFrame();
    Scene::Active().StartPending();
    RunPhase(FramePhase::Input);
    Scene::Active().StartAndUpdate();
    RoutineRunner::Step();
    RunPhase(FramePhase::Animate);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::Gui);
    Scene::Active().ProcessDestroys();
    SceneManager::ProcessRequest();
}

void Engine::Reset() {
    Scene::ResetActive();
    Time::Reset();
    Input::Reset();
}

}  // namespace platform
