#include "platform/engine/engine.h"

#include <algorithm>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/gui/gui_system.h"
#include "platform/input/input.h"
#include "platform/physics/pointer_press_notifier.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/event_system.h"

namespace platform {
namespace {

struct FrameParts {
    std::vector<FrameRenderer*> renderers;
};
FrameParts& Parts() {
    static FrameParts& parts = *new FrameParts;  // engine services live for the whole process
    return parts;
}

// A copy: drawing may add or remove renderers.
std::vector<FrameRenderer*> Renderers() { return Parts().renderers; }

}  // namespace

void Engine::RunFrame(float unscaledDelta) {
    // 1. the clock and the pointer
    Time::BeginFrame(unscaledDelta);
    Input::BeginFrame();

    // 2. behaviours that have not started yet
    Scene::Active().StartPending();

    // 3. input
    EventSystem::Process();
    PointerPressNotifier::Step();

    // 4. behaviours
    Scene::Active().StartAndUpdate();

    // 5. routines
    RoutineRunner::Step();

    // 6. animation
    TweenRunner::Step(Time::deltaTime());
    Animator::StepAll();
    ParticleSystem::StepAll();
    Audio::Step();

    // 7. drawing (the GUI's passes first: a renderer that draws only what changed knows the
    // whole screen before it draws anything)
    GUISystem::RunFrame();
    for (FrameRenderer* r : Renderers()) r->RenderScene();
    for (FrameRenderer* r : Renderers()) r->RenderGui();

    // 8. end of frame; after the first, work that waited for it: one mesh's blend shape offsets
    Scene::Active().ProcessDestroys();
    SceneManager::ProcessRequest();
    if (Time::frameCount() > 1) Mesh::MakeOneWaitingBlendShapeOffsets();
}

void Engine::Reset() {
    Scene::ResetActive();
    Time::Reset();
    Input::Reset();
    Audio::StopAll();
}

void Engine::AddRenderer(FrameRenderer& renderer) { Parts().renderers.push_back(&renderer); }

void Engine::RemoveRenderer(FrameRenderer& renderer) { std::erase(Parts().renderers, &renderer); }

}  // namespace platform
