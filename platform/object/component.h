#pragma once
// Component: a part of a scene object (transform, behaviour, collider, renderer, ...).
// Colliders, renderers and behaviours use the enabled flag; a transform ignores it.
#include <string>
#include <vector>

#include <type_traits>

#include "platform/object/object.h"
#include "platform/object/ref.h"
#include "platform/object/type_info.h"

namespace platform {

class SceneObject;
class Transform;
class Behaviour;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // a copy belongs to no scene object yet
    ~Component() override = default;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // The object is active in its hierarchy and the component enabled (inline, at the end of
    // transform.h: the frame asks it of every behaviour).
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Engine hooks, in lifecycle order. Plain components use only the enable change.
    virtual void OnCreated() {}         // after Awake: the component joined a live scene
    virtual void OnEnabledChanged() {}  // the enabled flag or the object's activity changed
    virtual void OnBeforeDestroy() {}   // the engine is about to delete it

    // After a scene or template file is read: what the component's data names that the loaded
    // objects do not have, as "field: reason" ("" when everything fits). The loader reports it
    // as a load error of the file.
    virtual std::string CheckBindings() const { return {}; }

    bool awoken() const { return awoken_; }
    // This component as a behaviour, or null: cheaper than a dynamic_cast on hot paths.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    // The reflected type when its described base chain can be trusted for type tests (see
    // ComponentCast), else null.
    const TypeInfo* searchType() const { return searchType_; }
    const TypeInfo& GetType() const override { return searchType_ ? *searchType_ : Object::GetType(); }

private:
    friend class SceneObject;
    // Awake (for a behaviour), OnCreated, then the enable change if it is still active: the
    // component's object decides when (SceneObject::AwakenComponent).
    void Awaken();
    // OnDestroy for an awoken behaviour, then OnBeforeDestroy: the last calls before deletion.
    void NotifyDestroy();

    SceneObject* owner_ = nullptr;
    const TypeInfo* searchType_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
};

// Finds the search type of a component being added to an object (once per class, it checks the
// class's described bases against the C++ ones).
const TypeInfo* SearchTypeOf(const Component& c);

// dynamic_cast<T*> for components, without its cost where the reflected types answer it.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        static const TypeInfo* const wanted = TypeRegistry::Find(typeid(T));
        if (wanted && c->searchType()) return c->searchType()->DerivesFrom(*wanted) ? static_cast<T*>(c) : nullptr;
        return dynamic_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace platform

#include "platform/object/transform.h"  // completes the searches
