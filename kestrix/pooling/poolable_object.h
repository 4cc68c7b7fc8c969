#pragma once
// PoolableObject: one pooled copy of a template scene object, as its pool hands it out. It knows
// the id of the pool that made it and raises OnUseEvent at every hand-out and OnReleasedEvent
// when the pool takes it back. Pools own these wrappers and their scene objects; whoever is
// given one only borrows it until it goes back. (The shared handle keeps a wrapper safe to
// touch after its pool let go of it; its scene object may then be gone.)
#include <optional>
#include <string>

#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/ui/ui_event.h"

namespace Kestrix {

class PoolableObject {
public:
    explicit PoolableObject(platform::Ref<platform::SceneObject> sceneObject);
    PoolableObject(const PoolableObject&) = delete;
    PoolableObject& operator=(const PoolableObject&) = delete;

    // Raised when the pool takes the object back, while it is still active and placed by its user.
    platform::UIEvent<> OnReleasedEvent;
    // Raised each time the object is handed out, once it is active.
    platform::UIEvent<> OnUseEvent;
    // The pooled copy this object wraps.
    platform::Ref<platform::SceneObject> sceneObject;

    // Sets the pool id; only once; a second call is refused with an error line.
    void Init(std::string newPoolId);
    void OnUse();
    void OnReleased();

    // The owning pool's id; empty until Init.
    const std::optional<std::string>& PoolId() const { return poolId; }
    // The wrapped scene object's transform; the scene object must exist.
    platform::Transform& transform() const { return sceneObject->transform(); }

private:
    bool isInitialized = false;
    std::optional<std::string> poolId;
};

}  // namespace Kestrix
