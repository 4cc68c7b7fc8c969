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
    static const TypeInfo* const transformType = SearchTypeOf(*t);
    t->searchType_ = transformType;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name) { return Scene::Active().CreateObject(std::move(name)); }

SceneObject* SceneObject::Find(std::string_view name) {
    for (auto& o : Scene::Active().objects())
        if (o->activeInHierarchy() && !o->destroyed() && o->GetName() == name) return o.get();
    return nullptr;
}


Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    if (!c.searchType_) c.searchType_ = SearchTypeOf(c);
    components_.push_back(std::move(component));
    if (auto* b = c.AsBehaviour(); b && scene_ && !scene_->isTemplateStore()) scene_->Register(*b);
    if (scene_ && !scene_->isTemplateStore() && activeInHierarchy_) scene_->AwakenComponent(c);
    return c;
}

std::unique_ptr<Component> SceneObject::TakeComponent(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it == components_.end()) return nullptr;
    auto owned = std::move(*it);
    components_.erase(it);
    return owned;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    UpdateActiveInHierarchy(parent ? parent->sceneObject().activeInHierarchy() : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    bool live = scene_ && !scene_->isTemplateStore() && !destroyed_;
    if (live && !now) {
        for (auto& c : components_) {
            c->OnEnabledChanged();
            if (auto* b = c->AsBehaviour()) b->StopAllRoutines();
        }
    }
    if (live && now) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (!c.awoken()) scene_->AwakenComponent(c);
            else c.OnEnabledChanged();
        }
    }
    for (Transform* child : transform_->children()) child->sceneObject().UpdateActiveInHierarchy(now);
}

}  // namespace platform
