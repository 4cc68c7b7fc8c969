/*
 * Stores the pool id of a pooled copy and turns its hand-outs and give-backs into events.
 */
#include "kestrix/pooling/poolable_object.h"

#include "platform/runtime/log.h"

namespace Kestrix {

PoolableObject::PoolableObject(platform::Ref<platform::SceneObject> sceneObject_) : sceneObject(sceneObject_) {}

void PoolableObject::Init(std::string newPoolId) {
    // A refused second call keeps the first id, which is what ReleaseObject uses to find the pool.
    if (isInitialized) {
        platform::Log::Error("You are attempting to initialize a poolable object, but it's already initialized!!");
        return;
    }
    poolId = std::move(newPoolId);
    isInitialized = true;
}

void PoolableObject::OnUse() { OnUseEvent.Invoke(); }

void PoolableObject::OnReleased() { OnReleasedEvent.Invoke(); }

}  // namespace Kestrix
