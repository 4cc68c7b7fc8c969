// The press-on-collider notification: in the frame the pointer is pressed, a ray from the main
// camera through the pointer finds the nearest collider (within the camera's far clip distance),
// and every active, enabled behaviour on that collider's scene object gets OnPointerPress().
//
// It runs in the input phase after the UI's event system and is not blocked by the UI: a press
// on a UI element also reaches the collider behind it. Behaviours that must tell the two apart
// ask EventSystem::IsPointerOverUI().
#include <exception>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/object/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"

namespace platform {
namespace {

constexpr int kAfterTheUI = 100;

void NotifyPress() {
    if (!Input::PointerDown()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Input::PointerPosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, camera->farClipPlane)) return;
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : hit.collider->sceneObject().GetComponents<Behaviour>()) receivers.emplace_back(b);
    for (auto& r : receivers) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        try {
            b->OnPointerPress();
        } catch (const std::exception& e) {
            Log::Error("OnPointerPress of '" + b->GetName() + "' failed: " + e.what());
        }
    }
}

[[maybe_unused]] const bool installed = [] {
    Engine::AddHook(FramePhase::Input, kAfterTheUI, &NotifyPress);
    return true;
}();

}  // namespace
}  // namespace platform
