/*
 * Owns a scene object's components and takes them through awakening, activity changes and
 * destruction. The constructor puts the transform at index 0, which the activity loops rely on.
 * Activity passes from parent to child, and a component awakens only once its object is active in
 * the hierarchy and the scene allows it. Copies are put together in separate steps without
 * awakening, and their activity is settled after attachment.
 */
#include "platform/object/scene_object.h"

#include <algorithm>

#include "platform/object/behaviour.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"

namespace platform {

SceneObject::SceneObject(std::string name, Scene* scene) : scene_(scene) {
    SetName(std::move(name));
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // Registration precedes awakening, so the scene has been given the behaviour before its Awaken
    // runs.
    if (auto* b = c.AsBehaviour(); b && scene_ && !scene_->isTemplateStore()) scene_->Register(*b);
    AwakenComponent(c);
    return c;
}

std::unique_ptr<Component> SceneObject::TakeComponent(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it == components_.end()) return nullptr;
    // Ownership moves out first, so the erase drops only an empty pointer and the caller decides
    // the component's fate.
    auto owned = std::move(*it);
    components_.erase(it);
    return owned;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    PropagateActive(parent ? parent->sceneObject().activeInHierarchy() : true);
}

// --- lifetimes -------------------------------------------------------------------------------

void SceneObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk for the whole subtree: an object switched on under an
    // inactive parent stays inactive, and so do its children.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    bool live = scene_ && !scene_->isTemplateStore() && !destroyed_;
    // The transform (always first) has nothing to do when its object changes activity.
    if (live && !now) {
        // Indexing with the size read on each pass still works if a callback adds a component; an
        // iterator could dangle when the vector grows.
        for (size_t i = 1; i < components_.size(); ++i) {
            Component& c = *components_[i];
            c.OnEnabledChanged();
            if (auto* b = c.AsBehaviour()) b->StopAllRoutines();
        }
    }
    if (live && now) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            // A component that has not awoken yet gets its chance here instead of a change notice.
            if (!c.awoken()) AwakenComponent(c);
            else if (i > 0) c.OnEnabledChanged();
        }
    }
    for (Transform* child : transform_->children()) child->sceneObject().PropagateActive(now);
}

void SceneObject::AwakenComponent(Component& c) {
    // A refusal is not final: PropagateActive and AwakenComponents try again later.
    if (!scene_ || !scene_->awakensNow() || c.awoken_ || !activeInHierarchy_) return;
    c.Awaken();
}

void SceneObject::AwakenComponents() {
    if (!activeInHierarchy_ || destroyed_) return;
    // Components added during an Awake are awoken by AddComponent itself.
    for (size_t i = 0; i < components_.size(); ++i) AwakenComponent(*components_[i]);
}

void SceneObject::PropagateDestroy() {
    if (destroyed_) return;
    // Set before any callback, so a nested call returns at once and PropagateActive stops treating
    // the object as live.
    destroyed_ = true;
    // Walks a copy because each child calls Detach during its own destruction, which can change
    // the original list.
    auto children = transform_->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->sceneObject().PropagateDestroy();
    // Two passes, so every behaviour has wound down before the first component is notified; both
    // run from the last added to the first.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it)
        if (auto* b = (*it)->AsBehaviour()) b->WindDown();
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->NotifyDestroy();
    transform_->Detach();
    static_cast<SceneLink*>(scene_)->Forget(*this);  // deletes this object
}

void SceneObject::DestroyComponent(Component& c) {
    auto* b = c.AsBehaviour();
    if (b) b->WindDown();
    c.NotifyDestroy();
    // The scene must drop the behaviour while it still exists, before the owner returned by
    // TakeComponent is discarded.
    if (b) static_cast<SceneLink*>(scene_)->Forget(*b);
    TakeComponent(c);  // deletes it
}

// Only winds down; NotifyDestroy is a separate step, so a caller can wind down many objects before
// notifying any.
void SceneObject::BeginTeardown() {
    destroyed_ = true;
    for (auto& c : components_)
        if (auto* b = c->AsBehaviour()) b->WindDown();
}

void SceneObject::NotifyDestroy() {
    for (auto& c : components_) c->NotifyDestroy();
}

// --- copies ----------------------------------------------------------------------------------

void SceneObject::CopySettingsFrom(const SceneObject& src) {
    tag = src.tag;
    layer = src.layer;
    // Assigned without PropagateActive, so activeInHierarchy_ is not brought up to date until
    // SettleCopiedActivity runs.
    activeSelf_ = src.activeSelf_;
    transform_->localPosition = src.transform_->localPosition;
    transform_->localRotation = src.transform_->localRotation;
    transform_->localScale = src.transform_->localScale;
}

void SceneObject::AttachCopyUnder(SceneObject& parent) { transform_->AttachQuietly(parent.transform()); }

// Unlike AddComponent, does not awaken the component, so the copy can be completed first.
void SceneObject::AddCopiedComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    if (auto* b = added.AsBehaviour(); b && scene_) scene_->Register(*b);
}

void SceneObject::SettleCopiedActivity() {
    Transform* p = transform_->parent_;
    // Sets the flag without callbacks and reads the parent's own flag, so parents must be settled
    // before their children.
    activeInHierarchy_ = activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
}

}  // namespace platform
