#pragma once
// SceneObject: a named node of the scene graph with a transform and components. The scene owns
// it; create one with SceneObject::Create and remove it with Destroy (scene/scene.h).
#include <memory>
#include <string>
#include <vector>

#include "platform/object/object.h"
#include "platform/object/ref.h"

namespace platform {

class Behaviour;
class Component;
class Transform;
class Scene;
class SceneObject;

// The scene's side of a destroy, which a scene object asks of the scene that holds it (Scene
// implements it): the object or behaviour leaves the frame's steps, and the object is deleted.
// The object model reaches the scene only through here, so that it builds below it.
class SceneLink {
public:
    virtual void Forget(SceneObject& o) = 0;
    virtual void Forget(Behaviour& b) = 0;

protected:
    ~SceneLink() = default;
};

class SceneObject final : public Object {
public:
    TIDYFOLD_CLASS(SceneObject)

    // A new object in the active scene, at the root, active (defined with the scene).
    static SceneObject& Create(std::string name = "New Object");
    // The first active object of the loaded scene with this name, or null (defined with the scene).
    static SceneObject* Find(std::string_view name);

    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    std::string tag = "Untagged";
    int layer = 0;

    // Adds a component; in a live, active object it is awoken and enabled at once.
    template <typename T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        component->ownType_ = DeclaredClass<T>;
        return static_cast<T&>(AddComponent(std::move(component)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, own object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Own object first, then the parents up to the root.
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Transform;
    SceneObject(std::string name, Scene* scene);
    std::unique_ptr<Component> TakeComponent(Component& c);

    // --- Lifetimes. The scene says when; the object carries them down its hierarchy. ---
    // Activity follows the parent's: components are awoken or hear of the change, a deactivated
    // behaviour's routines end; then the children follow.
    void PropagateActive(bool parentActive);
    // Awake for a component not yet awoken, once the object is active in a live scene that is
    // not holding Awake back.
    void AwakenComponent(Component& c);
    void AwakenComponents();
    // Takes the object out for good, children first (the last child first, deepest first): its
    // behaviours wind down, then its components hear of the destroy, last one first; then its
    // scene forgets and deletes it. `this` is gone when it returns.
    void PropagateDestroy();
    // The same for one component of this object.
    void DestroyComponent(Component& c);
    // A whole scene going at once: every object first winds down (BeginTeardown), then every
    // one hears of the destroy (NotifyDestroy), in component order.
    void BeginTeardown();
    void NotifyDestroy();

    // --- Copies (Instantiate, scene loads): built quietly, then settled. ---
    void CopySettingsFrom(const SceneObject& src);  // tag, layer, own activity and local pose
    void AttachCopyUnder(SceneObject& parent);
    void AddCopiedComponent(std::unique_ptr<Component> component);
    void SettleCopiedActivity();  // the parent's copy is settled already

    Scene* scene_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;  // taken out of the scene (its deletion may still be pending)
};

}  // namespace platform

#include "platform/object/transform.h"  // completes the hierarchy searches
