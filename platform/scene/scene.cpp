/*
 * Keeps one loaded scene and one template store for the process, and carries out the creation,
 * start, update and destruction of a scene's objects. Destruction has two halves: callbacks run
 * while a count of holds keeps the memory in place, and the release that brings the count to zero
 * deletes what piled up. Step loops address behaviours by index, so a destroyed one leaves a null
 * entry until Compact closes the gaps. Delayed destroys wait in a list of their own until
 * ProcessDestroys finds them due.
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

// Of several active objects with the same name, the one created first is returned.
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

// The old scene is emptied while it still sits in the slot, so an object that its callbacks create
// through Active() joins the old scene and goes with it. `next` must not be null, as Active()
// dereferences the slot.
void Scene::Replace(std::unique_ptr<Scene> next) {
    auto& slot = ActiveSlot();
    slot->DestroyAll();
    slot = std::move(next);
}

SceneObject& Scene::CreateObject(std::string name) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this, *this)));
    return *objects_.back();
}

void Scene::Awaken(const std::vector<SceneObject*>& objects) {
    HoldDeletes();  // an Awake may destroy objects further down the list
    for (SceneObject* o : objects) o->AwakenComponents();
    ReleaseDeletes();
}

void Scene::StartPending(size_t count) {
    // Read by index on each turn: a Start may register behaviours and reallocate the vector, or
    // destroy one and leave null here.
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]) b->StartIfPending();
}

void Scene::StartPending() { StartPending(behaviours_.size()); }

void Scene::StartAndUpdate() {
    const size_t count = behaviours_.size();  // behaviours created during this step start next frame
    StartPending(count);
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Checked again after the Starts, since a Start or an earlier Update may have disabled or
        // destroyed this behaviour.
        if (b && b->started() && b->updates() && b->isActiveAndEnabled()) b->Update();
    }
}

void Scene::Destroy(Object& object, float delay) {
    // Slot and generation stand in for a pointer, so an object that is gone by the due time is
    // simply not found. A negative delay counts as zero.
    pending_.push_back({object.slot(), object.generation(), Time::time() + std::max(delay, 0.0f), Time::frameCount()});
}

void Scene::ProcessDestroys() {
    if (!pending_.empty()) {
        const float now = Time::time();
        std::vector<PendingDestroy> due;
        // Due entries leave the list before the first is destroyed, because an OnDestroy may call
        // Destroy and append to pending_. With delay 2 at time 10 an entry is due at 12: it stays
        // at 11.9 and goes at 12.
        std::erase_if(pending_, [&](const PendingDestroy& p) {
            if (p.due > now) return false;
            due.push_back(p);
            return true;
        });
        HoldDeletes();  // one walk: everything destroyed here is deleted together
        for (auto& p : due)
            if (Object* o = ObjectTable::Get(p.slot, p.generation)) DestroyImmediate(*o);
        ReleaseDeletes();
    }
    if (needsCompact_) Compact();
}

void Scene::DestroyImmediate(Object& object) {
    if (auto* so = ObjectCast<SceneObject>(&object)) {
        HoldDeletes();
        so->PropagateDestroy();
        ReleaseDeletes();
    } else if (auto* c = ObjectCast<Component>(&object)) {
        if (ObjectCast<Transform>(c)) {
            Log::Error("a transform cannot be destroyed on its own; destroy its scene object");
            return;
        }
        HoldDeletes();
        c->sceneObject().DestroyComponent(*c);
        ReleaseDeletes();
    } else {
        Log::Error("Destroy: '" + object.GetName() + "' is not a scene object or component");
    }
}

void Scene::ReleaseDeletes() {
    // Holds nest. ProcessDestroys raises the count to 1 and DestroyImmediate to 2; the inner
    // release returns it to 1 and deletes nothing, the outer one reaches 0 and deletes everything
    // together.
    if (--holds_ == 0 && (!dead_.empty() || !graveyard_.empty())) DeleteDestroyed();
}

void Scene::DeleteDestroyed() {
    // Deleting runs no callbacks, but stay safe should a destructor destroy something.
    ++holds_;
    // Must come before the erase, which frees the objects that dead_ points to.
    SceneObject::LeaveParents(dead_);
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed(); });
    dead_.clear();
    graveyard_.clear();
    --holds_;
}

void Scene::Forget(Behaviour& b) {
    // Nulled, not erased, so that a running step loop keeps its indexes. Comparing the pointer
    // protects another behaviour's entry when `b` is no longer listed at its index.
    if (b.stepIndex_ < behaviours_.size() && behaviours_[b.stepIndex_] == &b) behaviours_[b.stepIndex_] = nullptr;
    needsCompact_ = true;
}

void Scene::Forget(SceneObject& o) {
    for (auto& c : o.components())
        if (auto* b = c->AsBehaviour()) Forget(*b);
    dead_.push_back(&o);
}

void Scene::Bury(std::unique_ptr<Component> c) { graveyard_.push_back(std::move(c)); }

void Scene::DestroyAll() {
    // The whole scene goes at once: every object is marked, every enabled behaviour disabled,
    // then every awoken one destroyed; objects made by those callbacks go the same way after
    // them; then the objects are deleted in reverse creation order.
    constexpr int kRounds = 8;
    ++holds_;
    size_t begin = 0;
    for (int round = 0; begin < objects_.size(); ++round) {
        if (round == kRounds) {
            Log::Error("scene '" + path_ + "': objects such as '" + objects_[begin]->GetName() +
                       "' were still being made while it closed; they are deleted without OnDestroy");
            break;
        }
        // A copy of the pointers, since callbacks may append to objects_. With 5 objects whose
        // callbacks make 2 more, the first round takes indexes 0 to 4, the second 5 and 6.
        std::vector<SceneObject*> going;
        for (size_t i = begin; i < objects_.size(); ++i)
            if (!objects_[i]->destroyed()) going.push_back(objects_[i].get());
        begin = objects_.size();
        for (SceneObject* o : going) o->BeginTeardown();
        for (SceneObject* o : going) o->WindDown();
        for (SceneObject* o : going) o->NotifyDestroy();
    }
    // Lowered directly, without ReleaseDeletes: the lists are emptied as a whole below, pointers
    // before the objects they refer to.
    --holds_;
    behaviours_.clear();
    pending_.clear();
    dead_.clear();
    graveyard_.clear();
    while (!objects_.empty()) objects_.pop_back();
    needsCompact_ = false;
}

// Turns [a, null, b] into [a, b] and lowers b's stepIndex_ from 2 to 1; Forget finds entries by
// that index.
void Scene::Compact() {
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->stepIndex_ = i;
    needsCompact_ = false;
}

// Queues the destroy in the scene that owns the object, which need not be the active one.
void Destroy(Object* object, float delay) {
    if (!object) return;
    Scene* scene = nullptr;
    if (auto* so = ObjectCast<SceneObject>(object)) scene = so->scene();
    else if (auto* c = ObjectCast<Component>(object)) scene = c->sceneObject().scene();
    if (!scene) {
        Log::Error("Destroy: '" + object->GetName() + "' does not belong to a scene");
        return;
    }
    scene->Destroy(*object, delay);
}

}  // namespace platform
