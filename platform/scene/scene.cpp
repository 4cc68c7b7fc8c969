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

void Scene::WindDown(Behaviour& b) {
    if (b.enableNotified_) {
        b.enableNotified_ = false;
        b.OnDisable();
    }
    b.StopAllRoutines();
}

Scene::Scene(std::string path, bool templateStore) : path_(std::move(path)), templateStore_(templateStore) {}

Scene::~Scene() { DestroyAll(); }

Scene& Scene::Active() { return *ActiveSlot(); }

Scene& Scene::Templates() {
    static Scene& templates = *new Scene("templates", true);
    return templates;
}

void Scene::ResetActive(std::string path) { Replace(std::make_unique<Scene>(std::move(path))); }

void Scene::Replace(std::unique_ptr<Scene> next) {
    auto& slot = ActiveSlot();
    slot->DestroyAll();
    slot = std::move(next);
}

SceneObject& Scene::CreateObject(std::string name) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this)));
    return *objects_.back();
}

void Scene::AwakenComponent(Component& c) {
    if (templateStore_ || deferAwake_ > 0 || c.awoken_ || !c.owner_->activeInHierarchy()) return;
    c.awoken_ = true;
    auto* b = c.AsBehaviour();
    if (b) b->Awake();
    c.OnCreated();
    // Awake may have deactivated the object or disabled the component.
    if (c.owner_->activeInHierarchy()) c.OnEnabledChanged();
}

void Scene::Awaken(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        if (!o->activeInHierarchy() || o->destroyed()) continue;
        // Components added during an Awake are awoken by AddComponent itself.
        for (size_t i = 0; i < o->components_.size(); ++i) AwakenComponent(*o->components_[i]);
    }
}

void Scene::StartPending(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    }
}

void Scene::StartPending() { StartPending(behaviours_.size()); }

void Scene::StartAndUpdate() {
    const size_t count = behaviours_.size();  // behaviours created during this step start next frame
    StartPending(count);
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
    }
}

void Scene::Destroy(Object& object, float delay) {
    pending_.push_back({object.slot(), object.generation(), Time::time() + std::max(delay, 0.0f), Time::frameCount()});
}

void Scene::ProcessDestroys() {
    if (!pending_.empty()) {
        const float now = Time::time();
        std::vector<PendingDestroy> due;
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
    if (auto* so = dynamic_cast<SceneObject*>(&object)) {
        DestroyObjectNow(*so);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("a transform cannot be destroyed on its own; destroy its scene object");
            return;
        }
        DestroyComponentNow(*c);
    } else {
        Log::Error("Destroy: '" + object.GetName() + "' is not a scene object or component");
    }
}

void Scene::DestroyComponentNow(Component& c) {
    SceneObject& owner = *c.owner_;
    if (auto* b = c.AsBehaviour()) {
        WindDown(*b);
        if (b->awoken_) b->OnDestroy();
        auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
        if (it != behaviours_.end()) *it = nullptr;
        needsCompact_ = true;
    }
    c.OnBeforeDestroy();
    owner.TakeComponent(c);  // deletes it
}

void Scene::DestroyObjectNow(SceneObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    // Children first, deepest first, so that no object outlives its parent.
    auto children = o.transform_->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyObjectNow((*it)->sceneObject());
    for (auto it = o.components_.rbegin(); it != o.components_.rend(); ++it) {
        if (auto* b = (*it)->AsBehaviour()) {
            WindDown(*b);
        }
    }
    for (auto it = o.components_.rbegin(); it != o.components_.rend(); ++it) {
        if (auto* b = (*it)->AsBehaviour()) {
            if (b->awoken_) b->OnDestroy();
            auto bit = std::find(behaviours_.begin(), behaviours_.end(), b);
            if (bit != behaviours_.end()) *bit = nullptr;
        }
        (*it)->OnBeforeDestroy();
    }
    if (Transform* parent = o.transform_->parent_) std::erase(parent->children_, o.transform_);
    o.transform_->parent_ = nullptr;
    o.transform_->children_.clear();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &o; });
    if (it != objects_.end()) objects_.erase(it);  // deletes the object and its components
    needsCompact_ = true;
}

void Scene::DestroyAll() {
    // The whole scene goes at once: every enabled behaviour is disabled, then every awoken one
    // destroyed, then the objects are deleted in reverse creation order.
    for (auto& o : objects_) {
        o->destroyed_ = true;
        for (auto& c : o->components_)
            if (auto* b = c->AsBehaviour()) {
                WindDown(*b);
            }
    }
    for (auto& o : objects_)
        for (auto& c : o->components_) {
            if (auto* b = c->AsBehaviour(); b && b->awoken_) b->OnDestroy();
            c->OnBeforeDestroy();
        }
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
    if (auto* so = dynamic_cast<SceneObject*>(object)) scene = so->scene();
    else if (auto* c = dynamic_cast<Component*>(object)) scene = c->sceneObject().scene();
    if (!scene) {
        Log::Error("Destroy: '" + object->GetName() + "' does not belong to a scene");
        return;
    }
    scene->Destroy(*object, delay);
}

}  // namespace platform
