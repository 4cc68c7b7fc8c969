/*
 * Owns the objects of a scene and takes their behaviours through start, update and destruction.
 * objects_ holds the objects themselves, behaviours_ plain pointers in the order they registered.
 * Destroy only queues a request; ProcessDestroys later carries it out through DestroyImmediate,
 * and Forget takes what is destroyed out of the lists. Forget leaves nulls in behaviours_, so
 * loops over it test each entry until Compact removes them.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace platform {
namespace {
std::unique_ptr<Scene>& ActiveSlot() {
    // Never destroyed: the scene is not torn down during process exit.
    static auto& active = *new std::unique_ptr<Scene>(std::make_unique<Scene>());
    return active;
}
}  // namespace

Scene::Scene(std::string path, bool templateStore) : path_(std::move(path)), templateStore_(templateStore) {}

Scene::~Scene() { DestroyAll(); }

Scene& Scene::Active() { return *ActiveSlot(); }

SceneObject& SceneObject::Create(std::string name) { return Scene::Active().CreateObject(std::move(name)); }

// The first match in creation order wins when several objects share a name.
SceneObject* SceneObject::Find(std::string_view name) {
    for (auto& o : Scene::Active().objects())
        if (o->activeInHierarchy() && !o->destroyed() && o->GetName() == name) return o.get();
    return nullptr;
}

Scene& Scene::Templates() {
    static Scene& templates = *new Scene("templates", true);
    return templates;
}

void Scene::ResetActive(std::string path) { Replace(std::make_unique<Scene>(std::move(path))); }

void Scene::Replace(std::unique_ptr<Scene> next) {
    auto& slot = ActiveSlot();
    // Emptied while still in the slot, so callbacks of the dying objects that ask for Active() get
    // their own scene and not the next one.
    slot->DestroyAll();
    slot = std::move(next);
}

SceneObject& Scene::CreateObject(std::string name) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this)));
    return *objects_.back();
}

void Scene::Awaken(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) o->AwakenComponents();
}

void Scene::StartPending(size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]) b->StartIfPending();
}

void Scene::StartPending() { StartPending(behaviours_.size()); }

void Scene::StartAndUpdate() {
    const size_t count = behaviours_.size();  // behaviours created during this step start next frame
    StartPending(count);
    // By index, with the entry read afresh each time: an Update may register behaviours, which can
    // reallocate the vector, or destroy one further on, which leaves null.
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started() && b->updates() && b->isActiveAndEnabled()) b->Update();
    }
}

void Scene::Destroy(Object& object, float delay) {
    // Slot and generation are kept in place of a pointer, as the object may be gone by then. A
    // negative delay counts as 0; a delay of 2 queued at time 10 falls due once time reaches 12.
    pending_.push_back({object.slot(), object.generation(), Time::time() + std::max(delay, 0.0f), Time::frameCount()});
}

void Scene::ProcessDestroys() {
    if (!pending_.empty()) {
        const float now = Time::time();
        std::vector<PendingDestroy> due;
        // Due entries leave the queue before any is carried out, because a destroy callback may
        // call Destroy and grow pending_. What it adds waits for the next call.
        std::erase_if(pending_, [&](const PendingDestroy& p) {
            if (p.due > now) return false;
            due.push_back(p);
            return true;
        });
        for (auto& p : due)
            if (Object* o = ObjectTable::Get(p.slot, p.generation)) DestroyImmediate(*o);
    }
    if (needsCompact_) Compact();
}

void Scene::DestroyImmediate(Object& object) {
    if (auto* so = ObjectCast<SceneObject>(&object)) {
        so->PropagateDestroy();
    } else if (auto* c = ObjectCast<Component>(&object)) {
        if (ObjectCast<Transform>(c)) {
            Log::Error("a transform cannot be destroyed on its own; destroy its scene object");
            return;
        }
        c->sceneObject().DestroyComponent(*c);
    } else {
        Log::Error("Destroy: '" + object.GetName() + "' is not a scene object or component");
    }
}

void Scene::Forget(Behaviour& b) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), &b);
    // Nulled rather than erased, so that a loop under way keeps its indices.
    if (it != behaviours_.end()) *it = nullptr;
    needsCompact_ = true;
}

void Scene::Forget(SceneObject& o) {
    // The behaviours' entries must go first: erasing the object deletes them, and `o` is not to be
    // used after that.
    for (auto& c : o.components())
        if (auto* b = c->AsBehaviour()) Forget(*b);
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &o; });
    if (it != objects_.end()) objects_.erase(it);  // deletes the object and its components
    needsCompact_ = true;
}

void Scene::DestroyAll() {
    // The whole scene goes at once: every enabled behaviour is disabled, then every awoken one
    // destroyed, then the objects are deleted in reverse creation order.
    for (auto& o : objects_) o->BeginTeardown();
    for (auto& o : objects_) o->NotifyDestroy();
    // Drops the plain pointers before the objects they point to are deleted.
    behaviours_.clear();
    pending_.clear();
    while (!objects_.empty()) objects_.pop_back();
    needsCompact_ = false;
}

void Scene::Compact() {
    std::erase(behaviours_, nullptr);
    needsCompact_ = false;
}

void Destroy(Object* object, float delay) {
    if (!object) return;
    Scene* scene = nullptr;
    // The owner is asked for, not Scene::Active(), so an object is queued in the scene it lives
    // in.
    if (auto* so = ObjectCast<SceneObject>(object)) scene = so->scene();
    else if (auto* c = ObjectCast<Component>(object)) scene = c->sceneObject().scene();
    if (!scene) {
        Log::Error("Destroy: '" + object->GetName() + "' does not belong to a scene");
        return;
    }
    scene->Destroy(*object, delay);
}

}  // namespace platform
