#pragma once
// PoolingManager: the scene's one place to ask for pooled copies of a template and to give them
// back. It keeps one ObjectPool per template, keyed by the decimal text of the template's
// instance id, makes a pool (10 objects, at most 30, no automatic release) on the first request
// for a template, places and parents what it hands out, and releases objects after a delay
// through a queue ordered by due game time, one release per frame.
//
// Reach it through PoolingManager::Instance(); a scene without one gets one on first use. Its
// own transform is the parent of every pool it makes, so idle pooled objects (and each pool's
// template copy) sit under it and are destroyed with it.
//
// A pool id is optional text: std::nullopt stands for "no id" (an object that never had one).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "kestrix/core/scene_singleton.h"
#include "kestrix/pooling/object_pool.h"
#include "kestrix/pooling/poolable_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace Kestrix {

class PoolingManager : public SceneSingleton<PoolingManager> {
public:
    TIDYFOLD_CLASS(PoolingManager)

    using PoolIdText = std::optional<std::string>;

    PoolingManager();
    PoolingManager(const PoolingManager& other);  // a copy starts with no pools and no queue

    // The pool for this template, made if needed; an existing pool keeps the sizes, shrink flag
    // and delay it was made with. Null (with an error line) for an absent template.
    ObjectPool* CreatePool(const platform::Ref<platform::SceneObject>& templateObject, int minSize, int maxSize,
                           bool autoShrink, float autoReleaseDelay = ObjectPool::kNoAutoRelease);

    // An object of the template's pool (made if needed) at a world pose, parented under `parent`
    // (the scene root when null); null for an absent template or when the pool gives none.
    std::shared_ptr<PoolableObject> GetObject(const platform::Ref<platform::SceneObject>& templateObject,
                                              platform::Vec3 position, platform::Quat rotation, platform::Transform* parent);
    // The same, left under whatever parent the object has.
    std::shared_ptr<PoolableObject> GetObject(const platform::Ref<platform::SceneObject>& templateObject,
                                              platform::Vec3 position, platform::Quat rotation);
    // By pool id: null when no pool has that id (nothing is made).
    std::shared_ptr<PoolableObject> GetObject(const PoolIdText& poolId, platform::Vec3 position, platform::Quat rotation,
                                              platform::Transform* parent);
    std::shared_ptr<PoolableObject> GetObject(const PoolIdText& poolId, platform::Vec3 position, platform::Quat rotation);
    std::shared_ptr<PoolableObject> GetObject(const PoolIdText& poolId);

    // Gives an object back to its pool; true when the pool took it.
    bool ReleaseObject(const std::shared_ptr<PoolableObject>& obj);
    // Releases the object `delay` seconds of game time from now, on the first frame after that.
    // A queued release is never withdrawn: it fires even if the object came back or went out
    // again meanwhile (one that is idle by then is left alone).
    void QueueObjectRelease(const std::shared_ptr<PoolableObject>& obj, float delay);

    // The pool stored under an id, or null.
    ObjectPool* FindPool(const std::string& poolId) const;
    int PoolCount() const { return static_cast<int>(pools.size()); }
    // Due game times of the queued releases, earliest first.
    const std::map<float, std::shared_ptr<PoolableObject>>& QueuedReleases() const { return objectsToRelease; }

    // The release step: the earliest queued release, once it is due.
    void Update() override;

    static std::string PoolIdOf(const platform::SceneObject& templateObject);

private:
    static void Place(PoolableObject& obj, platform::Vec3 position, platform::Quat rotation);
    static void Parent(PoolableObject& obj, platform::Transform* parent);
    void ReleaseQueued(const std::shared_ptr<PoolableObject>& obj);

    ObjectPool* FindPoolOf(const platform::SceneObject& templateObject) const;

    std::unordered_map<std::string, std::unique_ptr<ObjectPool>> pools;
    // The same pools by their template's instance id: the template lookups skip forming the text.
    std::unordered_map<int, ObjectPool*> poolsByTemplate;
    // The pool FindPool found last: a give-back mostly names the pool of the hand-out before it.
    // Pools live as long as the manager, so the pointer stays good.
    mutable ObjectPool* lastFound = nullptr;
    std::map<float, std::shared_ptr<PoolableObject>> objectsToRelease;
};

}  // namespace Kestrix
