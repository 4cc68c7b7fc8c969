/*
 * Turns a pointer press into one ray cast from the main camera and hands the hit object's
 * behaviours their callback.
 */
#include "platform/physics/pointer_press_notifier.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/object/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"

namespace platform {

void PointerPressNotifier::Step() {
    if (!Input::PointerDown()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Input::PointerPosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, camera->farClipPlane)) return;
    // The list is complete before the first handler runs, so handlers cannot disturb the
    // iteration; null and the active state are checked just before each call.
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : hit.collider->sceneObject().GetComponents<Behaviour>()) receivers.emplace_back(b);
    for (auto& r : receivers) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        // A std::exception from one handler is logged, and the remaining receivers still get their
        // call.
        try {
            b->OnPointerPress();
        } catch (const std::exception& e) {
            Log::Error("OnPointerPress of '" + b->GetName() + "' failed: " + e.what());
        }
    }
}

}  // namespace platform
