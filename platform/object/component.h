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
    TIDYFOLD_CLASS(Component)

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
    // Being destroyed, on its own or with its object, or destroyed and not yet deleted.
    bool destroyed() const { return destroyed_; }
    // This component as a behaviour, or null: cheaper than a cast on hot paths.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    // This component as the interface `key` names (one it implements beside its class, such as a
    // pointer handler), or null. Such an interface declares this same function, pure, so that a
    // class implementing one without overriding it is abstract: it cannot be added, and its
    // reflection (TIDYFOLD_REFLECT_CLASS) does not compile. The override answers with
    // InterfacesOf (below); the pointer handlers' with PointerHandlersOf (platform/ui/event_handlers.h).
    virtual void* AsInterface(TypeKey) { return nullptr; }
    // Whether GetType() is the component's own class rather than the nearest base declared
    // with TIDYFOLD_CLASS (a component class that does not declare itself).
    bool hasOwnType() const { return ownType_; }

private:
    friend class SceneObject;
    // Awake (for a behaviour), OnCreated, then the enable change if it is still active: the
    // component's object decides when (SceneObject::AwakenComponent). One destroyed by its own
    // Awake hears nothing more.
    void Awaken();
    // OnDestroy for an awoken behaviour, then OnBeforeDestroy: the last calls before deletion,
    // once.
    void NotifyDestroy();

    SceneObject* owner_ = nullptr;
    // GetType() is the component's own class (false: a class that does not declare itself
    // with TIDYFOLD_CLASS, seen as its nearest declared base, which cannot copy it).
    bool ownType_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool destroyed_ = false;
    bool destroyNotified_ = false;
};

// The component as a T, or null: T is a class declared with TIDYFOLD_CLASS (ObjectCast) or an
// interface that the component lists in AsInterface.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<Object, T>) return ObjectCast<T>(c);
    else return static_cast<T*>(c->AsInterface(KeyOf<T>()));
}

// AsInterface for a component of class `Self` that implements `Interfaces` (every one, those it
// has from its bases included):
//     void* AsInterface(TypeKey key) override { return InterfacesOf<ISomeInterface>(this, key); }
template <typename... Interfaces, typename Self>
void* InterfacesOf(Self* self, TypeKey key) {
    void* found = nullptr;
    (void)((key == KeyOf<Interfaces>() ? (found = static_cast<Interfaces*>(self), true) : false) || ...);
    return found;
}

}  // namespace platform

#include "platform/object/transform.h"  // completes the searches
