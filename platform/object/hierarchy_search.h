/*
 * Searches walk the transform tree depth first, testing an object before its children: if A has
 * children B and C, and B has child D, the order is A, B, D, C. Component's versions forward to
 * the owning object, so they need an owner and also find components beside the caller.
 */
#pragma once
// Bodies of the component searches of SceneObject and Component (included by transform.h once
// SceneObject, Component and Transform are all complete).
#include "platform/object/scene_object.h"

namespace platform {

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // Applied again at each level, so an inactive child cuts off its whole branch while its
    // siblings are still searched.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (!child->sceneObject().destroyed())
            if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    // Each level builds its own vector, which the caller appends to its own; the pointers in it do
    // not own the components.
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        if (!child->sceneObject().destroyed())
            for (auto* t : child->sceneObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    // Starts at the object itself, so its own component wins over an ancestor's. Activity is not
    // tested on the way up.
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace platform
