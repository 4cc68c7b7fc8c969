/*
 * Routes requests for pooled objects to the pool of their template and sends returned objects back
 * by the pool id they carry. Each pool is entered in two maps, one by id text that owns it and one
 * by instance id for template lookups. The GetObject overloads build on each other: take from the
 * pool, then place, then parent. Delayed releases wait in a map ordered by due time, from which
 * Update takes at most one per call and hands it to ReleaseQueued.
 */
#include "kestrix/pooling/pooling_manager.h"

#include <cmath>
#include <limits>

#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

namespace Kestrix {
namespace {

constexpr size_t kPoolRoom = 50;
// Sizes for pools that GetObject makes on demand; callers wanting others must call CreatePool
// before the first request for that template.
constexpr int kDefaultMinSize = 10;
constexpr int kDefaultMaxSize = 30;
// Seconds added to a due time that is already taken in the release queue.
constexpr float kJitterMin = 0.05f;
constexpr float kJitterMax = 0.5f;
// Jittered draws before a colliding key is moved to the next free float instead; only keys that
// jitter cannot move (an infinite due time) ever get that far.
constexpr int kJitterDraws = 8;

}  // namespace

PoolingManager::PoolingManager() {
    pools.reserve(kPoolRoom);
    poolsByTemplate.reserve(kPoolRoom);
}

// The pools are owned through unique_ptr and the queued objects belong to them, so a copy takes
// just the base part and begins with empty maps.
PoolingManager::PoolingManager(const PoolingManager& other) : SceneSingleton(other) {
    pools.reserve(kPoolRoom);
    poolsByTemplate.reserve(kPoolRoom);
}

std::string PoolingManager::PoolIdOf(const platform::SceneObject& templateObject) {
    return std::to_string(templateObject.GetInstanceID());
}

ObjectPool* PoolingManager::CreatePool(const platform::Ref<platform::SceneObject>& templateObject, int minSize, int maxSize,
                                       bool autoShrink, float autoReleaseDelay) {
    if (!templateObject) {
        platform::Log::Error("You want to create an object pool for an object that is null!!");
        return nullptr;
    }
    // Returning the existing pool keeps both maps at one entry per template; a second pool would
    // have the same id and could not be stored.
    if (ObjectPool* existing = FindPoolOf(*templateObject)) return existing;
    std::string id = PoolIdOf(*templateObject);
    auto pool =
        std::make_unique<ObjectPool>(id, templateObject, minSize, maxSize, autoShrink, autoReleaseDelay, &transform());
    // The raw pointer is taken before the unique_ptr moves into the map, and then serves as the
    // second map's value and the result.
    ObjectPool* made = pool.get();
    pools.emplace(std::move(id), std::move(pool));
    poolsByTemplate.emplace(templateObject->GetInstanceID(), made);
    return made;
}

ObjectPool* PoolingManager::FindPoolOf(const platform::SceneObject& templateObject) const {
    auto it = poolsByTemplate.find(templateObject.GetInstanceID());
    return it == poolsByTemplate.end() ? nullptr : it->second;
}

ObjectPool* PoolingManager::FindPool(const std::string& poolId) const {
    // Only successful lookups are remembered, so a pool created after a failed search is still
    // found.
    if (lastFound && lastFound->Id() == poolId) return lastFound;
    auto it = pools.find(poolId);
    if (it == pools.end()) return nullptr;
    lastFound = it->second.get();
    return lastFound;
}

// A listener of OnUseEvent may have destroyed the object at once; then there is nothing to place.
void PoolingManager::Place(PoolableObject& obj, platform::Vec3 position, platform::Quat rotation) {
    if (!obj.sceneObject) return;
    platform::Transform& t = obj.transform();
    t.SetPosition(position);
    t.SetRotation(rotation);
}

// Called after Place in both parented overloads, so the object is already at its world pose when
// it changes parent.
void PoolingManager::Parent(PoolableObject& obj, platform::Transform* parent) {
    if (obj.sceneObject) obj.transform().SetParent(parent, true);
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const platform::Ref<platform::SceneObject>& templateObject,
                                                          platform::Vec3 position, platform::Quat rotation) {
    if (!templateObject) return nullptr;
    ObjectPool* pool = FindPoolOf(*templateObject);
    if (!pool) pool = CreatePool(templateObject, kDefaultMinSize, kDefaultMaxSize, true);
    auto obj = pool->GetObject();
    if (obj) Place(*obj, position, rotation);
    return obj;
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const platform::Ref<platform::SceneObject>& templateObject,
                                                          platform::Vec3 position, platform::Quat rotation,
                                                          platform::Transform* parent) {
    auto obj = GetObject(templateObject, position, rotation);
    if (obj) Parent(*obj, parent);
    return obj;
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const PoolIdText& poolId) {
    if (!poolId) {
        platform::Log::Error("The pool id is null, there is no pool to ask!!");
        return nullptr;
    }
    // An unknown id gives null without a log line, unlike a missing id, because there is no
    // template here to make a pool from.
    ObjectPool* pool = FindPool(*poolId);
    return pool ? pool->GetObject() : nullptr;
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const PoolIdText& poolId, platform::Vec3 position,
                                                          platform::Quat rotation) {
    auto obj = GetObject(poolId);
    if (obj) Place(*obj, position, rotation);
    return obj;
}

std::shared_ptr<PoolableObject> PoolingManager::GetObject(const PoolIdText& poolId, platform::Vec3 position,
                                                          platform::Quat rotation, platform::Transform* parent) {
    auto obj = GetObject(poolId, position, rotation);
    if (obj) Parent(*obj, parent);
    return obj;
}

bool PoolingManager::ReleaseObject(const std::shared_ptr<PoolableObject>& obj) {
    if (!obj) return false;
    const PoolIdText& poolId = obj->PoolId();
    if (!poolId) {
        platform::Log::Error("The object you want to release has no pool id!!");
        return false;
    }
    ObjectPool* pool = FindPool(*poolId);
    if (!pool) {
        platform::Log::Info("KeyNotFound: " + *poolId);
        return false;
    }
    return pool->TryPoolObject(obj);
}

void PoolingManager::QueueObjectRelease(const std::shared_ptr<PoolableObject>& obj, float delay) {
    if (!obj) return;
    // NaN compares false with everything, which would break the ordering the map relies on.
    if (std::isnan(delay)) {
        platform::Log::Error("A release can not be queued with a delay that is not a number!!");
        return;
    }
    float key = platform::Time::time() + delay;
    // Due never: nothing to queue (and jitter could not make such keys unique).
    if (key == std::numeric_limits<float>::infinity()) return;
    // The map holds one object per key and emplace would silently drop a second one. If 5.0 is
    // taken, each draw tries a key between 5.05 and 5.5, counted from the asked time so that
    // repeated draws do not add up.
    if (objectsToRelease.contains(key)) {
        const float asked = key;
        for (int draw = 0; draw < kJitterDraws && objectsToRelease.contains(key); ++draw)
            key = asked + platform::Random::Range(kJitterMin, kJitterMax);
        while (objectsToRelease.contains(key)) key = std::nextafter(key, std::numeric_limits<float>::infinity());
    }
    objectsToRelease.emplace(key, obj);
}

void PoolingManager::Update() {
    if (objectsToRelease.empty()) return;
    auto first = objectsToRelease.begin();
    // The first key is the earliest, so if it is not due nothing else is. Three objects due
    // together need three calls.
    if (!(platform::Time::time() > first->first)) return;
    // The entry leaves the queue before the release runs, so listeners of the release that queue
    // something else no longer find it there.
    auto obj = std::move(first->second);
    objectsToRelease.erase(first);
    ReleaseQueued(obj);
}

void PoolingManager::ReleaseQueued(const std::shared_ptr<PoolableObject>& obj) {
    // An object that is idle again (given back by hand, or shrunk away) has nothing to release.
    if (const PoolIdText& poolId = obj->PoolId())
        if (ObjectPool* pool = FindPool(*poolId); pool && !pool->IsInUse(*obj)) return;
    ReleaseObject(obj);
}

// The member list is empty, so pools and queue stay out of the described data.
BOOST_DESCRIBE_STRUCT(PoolingManager, (platform::Behaviour), ())

}  // namespace Kestrix

TIDYFOLD_REFLECT_CLASS(Kestrix::PoolingManager)
