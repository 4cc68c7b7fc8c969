/*
 * Hands out copies of a template object and takes them back, moving each entry between an idle
 * list and an in-use list. GetObject prefers an idle entry, makes a new one while the pool is
 * below its limit, and otherwise falls back on one already in use. TryPoolObject is the way back,
 * and Tick thins out the idle list. currentSize counts the entries of both lists together, so code
 * that adds or drops an entry must adjust it too.
 */
#include "kestrix/pooling/object_pool.h"

#include <algorithm>

#include "kestrix/pooling/pooling_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"

namespace Kestrix {
namespace {

constexpr float kIdleTimeBeforeShrink = 60.0f;
constexpr float kShrinkInterval = 0.5f;
// The lists reserve room for maxSize entries, but a pool "without limit" (maxSize near the
// int range) must not reserve gigabytes up front; beyond this they grow as needed.
constexpr int kMostReserved = 4096;

constexpr const char* kNotInitialized = "This pool can not be used, it's not initialized properly!";

void LogDestroyedOutside() { platform::Log::Error("A pooled object was destroyed outside its pool, the pool lets it go!!"); }

}  // namespace

ObjectPool::ObjectPool(std::string id_, platform::Ref<platform::SceneObject> templateObject, int minSize_, int maxSize_,
                       bool autoShrink_, float autoReleaseDelay_, platform::Transform* parent_) {
    // Returning here leaves initialized false, so GetObject and TryPoolObject refuse every call,
    // and autoShrink false, so Tick does nothing.
    if (!templateObject) {
        platform::Log::Error("You want to create an object pool for an object that is null!!");
        return;
    }
    if (minSize_ < 0) {
        platform::Log::Error("An object pool can not have a negative minimum size, 0 is used instead!!");
        minSize_ = 0;
    }
    platform::SceneObject& copy = platform::Instantiate(*templateObject, parent_);
    copy.SetActive(false);
    templateCopy = &copy;

    parent = parent_;
    id = std::move(id_);
    minSize = minSize_;
    // The limit is raised to the minimum when it is lower: minSize 5 with maxSize 3 gives 5. It
    // therefore can't be negative, which the cast to size_t below relies on.
    maxSize = std::max(maxSize_, minSize);
    currentSize = minSize;

    const auto reserved = static_cast<size_t>(std::min(maxSize, kMostReserved));
    availableObjects.reserve(reserved);
    inUseObjects.reserve(reserved);

    for (int i = 0; i < minSize; ++i) {
        auto obj = CreateNewObject(templateCopy, parent_, id);
        obj->sceneObject->SetActive(false);
        availableObjects.push_back(std::move(obj));
    }

    autoReleaseDelay = autoReleaseDelay_;
    autoShrink = autoShrink_;
    initialized = true;
}

std::shared_ptr<PoolableObject> ObjectPool::CreateNewObject(const platform::Ref<platform::SceneObject>& templateObject,
                                                            platform::Transform* parent, const std::string& poolId) {
    if (!templateObject) return nullptr;
    // The template copy is inactive, so the new copy starts inactive too.
    platform::SceneObject& copy = platform::Instantiate(*templateObject, parent);
    auto obj = std::make_shared<PoolableObject>(platform::Ref<platform::SceneObject>(&copy));
    // Stamps the object with the pool's id, which TryPoolObject compares to turn away objects of
    // other pools.
    obj->Init(poolId);
    return obj;
}

std::shared_ptr<PoolableObject> ObjectPool::GetObject() {
    if (!initialized) {
        platform::Log::Error(kNotInitialized);
        return nullptr;
    }
    // Must come before the choice below: it ensures that the entry TakeIdle would take still has
    // its scene object, and it lowers currentSize so that MakeNew can fill the freed places.
    LetGoOfDestroyed();

    std::shared_ptr<PoolableObject> obj;
    if (!availableObjects.empty()) obj = TakeIdle();
    else if (currentSize < maxSize) obj = MakeNew();
    else obj = ReuseOldestInUse();
    if (!obj) return nullptr;

    // Each hand-out restarts the idle time that Tick waits for.
    lastObjectGetTime = platform::Time::time();
    obj->sceneObject->SetActive(true);
    obj->OnUseEvent.Invoke();
    if (autoReleaseDelay != kNoAutoRelease) PoolingManager::Instance().QueueObjectRelease(obj, autoReleaseDelay);
    return obj;
}

std::shared_ptr<PoolableObject> ObjectPool::TakeIdle() {
    // The entry put back last goes out first, which is why LetGoOfDestroyed looks at this end of
    // the list.
    auto obj = std::move(availableObjects.back());
    availableObjects.pop_back();
    inUseObjects.push_back(obj);
    return obj;
}

std::shared_ptr<PoolableObject> ObjectPool::MakeNew() {
    auto obj = CreateNewObject(templateCopy, parent.get(), id);
    if (!obj) {
        platform::Log::Error("The template copy of this pool has been destroyed, it can not make new objects!!");
        return nullptr;
    }
    // Counted only once the object exists, so a failed creation leaves the size unchanged.
    ++currentSize;
    inUseObjects.push_back(obj);
    return obj;
}

std::shared_ptr<PoolableObject> ObjectPool::ReuseOldestInUse() {
    // This point is reached with no idle entry and currentSize at maxSize, so an empty in-use list
    // means that both are 0.
    if (inUseObjects.empty()) {
        platform::Log::Error("This pool has a maximum size of 0, it can not hand out objects!!");
        return nullptr;
    }
    if (!inUseObjects.front()->sceneObject) {
        // The oldest one was destroyed by its user: its place is free for a new object.
        inUseObjects.front() = std::move(inUseObjects.back());
        inUseObjects.pop_back();
        // Opens one place under the limit: with maxSize 4 the count falls to 3, and MakeNew brings
        // it back to 4.
        --currentSize;
        LogDestroyedOutside();
        return MakeNew();
    }
    // Hand out the oldest again and move it to the end; the last one takes its place at the front.
    auto obj = inUseObjects.front();
    inUseObjects.front() = inUseObjects.back();
    inUseObjects.back() = obj;
    return obj;
}

void ObjectPool::LetGoOfDestroyed() {
    // Stops at the first living entry from the end; destroyed ones deeper in the list stay counted
    // until they reach the end.
    while (!availableObjects.empty() && !availableObjects.back()->sceneObject) {
        availableObjects.pop_back();
        --currentSize;
        LogDestroyedOutside();
    }
}

bool ObjectPool::TryPoolObject(const std::shared_ptr<PoolableObject>& obj) {
    if (!initialized) {
        platform::Log::Error(kNotInitialized);
        return false;
    }
    if (!obj) {
        platform::Log::Error("The object you want to pool is null!!");
        return false;
    }
    if (obj->PoolId() != id) {
        platform::Log::Error("You want to put an object back in this pool, but it doesn't belong here!!");
        return false;
    }
    // Searching the in-use list stops a second release of the same object from listing it as idle
    // twice.
    auto it = std::find(inUseObjects.begin(), inUseObjects.end(), obj);
    if (it == inUseObjects.end()) {
        platform::Log::Error("The object you want to pool is not in use, it has been given back already!!");
        return false;
    }
    std::shared_ptr<PoolableObject> held = std::move(*it);
    inUseObjects.erase(it);
    if (!obj->sceneObject) {
        // The entry has already left the in-use list, so the count follows and a later GetObject
        // may make a replacement.
        --currentSize;
        LogDestroyedOutside();
        return false;
    }
    availableObjects.push_back(std::move(held));
    // The object is already listed as idle when listeners run, so IsInUse gives false for it, yet
    // it is still active and under its user's parent.
    obj->OnReleasedEvent.Invoke();
    // A listener may have destroyed it at once; then there is nothing left to put away.
    if (platform::SceneObject* so = obj->sceneObject.get()) {
        so->transform().SetParent(parent.get(), true);
        so->SetActive(false);
    }
    return true;
}

bool ObjectPool::IsInUse(const PoolableObject& obj) const {
    // Compares addresses, so another PoolableObject around the same scene object doesn't count.
    return std::any_of(inUseObjects.begin(), inUseObjects.end(), [&](const auto& o) { return o.get() == &obj; });
}

void ObjectPool::Tick() {
    // minSize is held against the idle entries alone: with minSize 2, three idle and five in use,
    // one may go, leaving two idle.
    if (!autoShrink || static_cast<int>(availableObjects.size()) <= minSize) return;
    const float now = platform::Time::time();
    // Both waits must be over. After a last hand-out at 100 s nothing is destroyed until the time
    // passes 160 s; if one goes at 161 s, the next can go only after 161.5 s.
    if (!(now > lastObjectGetTime + kIdleTimeBeforeShrink) || !(now > nextShrinkTime)) return;
    auto obj = std::move(availableObjects.back());
    availableObjects.pop_back();
    platform::Destroy(obj->sceneObject);
    --currentSize;
    nextShrinkTime = now + kShrinkInterval;
}

}  // namespace Kestrix
