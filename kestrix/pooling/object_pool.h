#pragma once
// ObjectPool: ready-made copies of one template scene object, handed out and taken back instead
// of being instantiated and destroyed each time.
//
// The pool makes its own deactivated copy of the template at construction and instantiates every
// pooled object from that copy, under `parent`. It makes `minSize` objects at once and more on
// demand up to `maxSize`; when all of them are in use it hands out the oldest in-use object
// again. Idle objects are deactivated and parented under `parent`, and go with it when it is
// destroyed. With a finite automatic release delay every hand-out queues the object's release
// with the PoolingManager of the scene; with positive infinity the pool stands alone.
//
// Misuse is reported as one error line in the engine log; the call then returns null or false
// and changes nothing.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kestrix/pooling/poolable_object.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

namespace Kestrix {

class ObjectPool {
public:
    static constexpr float kNoAutoRelease = std::numeric_limits<float>::infinity();

    ObjectPool(std::string id, platform::Ref<platform::SceneObject> templateObject, int minSize, int maxSize,
               bool autoShrink, float autoReleaseDelay, platform::Transform* parent);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    const std::string& Id() const { return id; }

    // An activated object, its OnUseEvent raised; null when the pool can hand out nothing.
    std::shared_ptr<PoolableObject> GetObject();
    // Takes an object of this pool back: raises its OnReleasedEvent, parents it under the pool's
    // parent (keeping its world pose) and deactivates it. False when refused.
    bool TryPoolObject(const std::shared_ptr<PoolableObject>& obj);
    // The shrink step: destroys one idle object above `minSize` once a minute has passed without a
    // hand-out, at most one every half second. Only an owner that calls it makes the pool shrink.
    void Tick();

    // What the pool holds, for owners and diagnostics.
    bool IsInitialized() const { return initialized; }
    int CurrentSize() const { return currentSize; }
    int MaxSize() const { return maxSize; }
    int AvailableCount() const { return static_cast<int>(availableObjects.size()); }
    int InUseCount() const { return static_cast<int>(inUseObjects.size()); }
    bool IsInUse(const PoolableObject& obj) const;
    // The pool's own deactivated copy of the template.
    const platform::Ref<platform::SceneObject>& Template() const { return templateCopy; }

private:
    static std::shared_ptr<PoolableObject> CreateNewObject(const platform::Ref<platform::SceneObject>& templateObject,
                                                           platform::Transform* parent, const std::string& poolId);
    std::shared_ptr<PoolableObject> TakeIdle();
    std::shared_ptr<PoolableObject> MakeNew();
    std::shared_ptr<PoolableObject> ReuseOldestInUse();
    void LetGoOfDestroyed();

    platform::Ref<platform::SceneObject> templateCopy;
    platform::Ref<platform::Transform> parent;
    std::string id;
    std::vector<std::shared_ptr<PoolableObject>> availableObjects;
    std::vector<std::shared_ptr<PoolableObject>> inUseObjects;
    int minSize = 0;
    int maxSize = 0;
    int currentSize = 0;
    bool initialized = false;
    float lastObjectGetTime = 0;
    bool autoShrink = false;
    float nextShrinkTime = 0;
    float autoReleaseDelay = 0;
};

}  // namespace Kestrix
