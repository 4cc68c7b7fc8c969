#pragma once
// SceneObject: a named node of the scene graph with a transform and components. The scene owns
// it; create one with SceneObject::Create and remove it with Destroy (scene/scene.h). How its
// walks (activation, Awake, destroy) meet changes made by their callbacks: engine/engine.h.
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

// What a scene object asks of the scene that holds it (Scene implements it). The object model
// reaches the scene only through here, so that it builds below it.
class SceneLink {
public:
    // The template store: its objects are never awoken, stepped or drawn.
    virtual bool isTemplateStore() const = 0;
    // Components are awoken as their objects become active (not while a batch is being built).
    virtual bool awakensNow() const = 0;
    // A behaviour joins the frame's steps.
    virtual void Register(Behaviour& b) = 0;
    // A walk of the hierarchy (activation, Awake, destroy) is running: what is destroyed during it
    // is deleted when the last such walk ends, so that no walk meets freed memory.
    virtual void HoldDeletes() = 0;
    virtual void ReleaseDeletes() = 0;
    // A destroy has run its callbacks: the object's (or behaviour's) part in the frame's steps
    // ends now; the object, or the component handed over, is deleted once no walk holds.
    virtual void Forget(SceneObject& o) = 0;
    virtual void Forget(Behaviour& b) = 0;
    virtual void Bury(std::unique_ptr<Component> c) = 0;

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

    // Adds a component; in a live, active object it is awoken and enabled at once. One added to
    // an object that is being destroyed is never awoken and goes with it.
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

    // Being destroyed, or destroyed and not yet deleted (the walk that destroyed it still runs).
    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Transform;
    SceneObject(std::string name, Scene* scene, SceneLink& link);
    std::unique_ptr<Component> TakeComponent(Component& c);

    // --- Lifetimes: the walks of engine.h. The scene says when; the object carries them down
    // its hierarchy, as it stood when the walk began. ---
    // Activity follows the parent's (a walk of its own, holding deletes).
    void FollowParent();
    // Activity follows the parent's: components are awoken or hear of the change, a deactivated
    // behaviour's routines end; then the children follow. It stops as soon as a callback changes
    // this object's activity or destroys it: the walk that did so has settled the rest.
    void PropagateActive();
    // Awake for a component not yet awoken, once the object is active in a live scene that is
    // not holding Awake back.
    void AwakenComponent(Component& c);
    void AwakenComponents();
    // Takes the object out for good: the whole hierarchy is marked destroyed first (from then
    // on it takes part in no other walk and gains no children), then each object hears of it
    // children first (the last child first, deepest first): its behaviours wind down, then its
    // components hear of the destroy, last one first; its Refs turn false and its scene forgets
    // it. The memory goes once no walk holds deletes (the caller holds them).
    void PropagateDestroy();
    // The same for one component of this object.
    void DestroyComponent(Component& c);
    // A whole scene going at once: every object is marked (BeginTeardown), every one winds
    // down (WindDown), then every one hears of the destroy (NotifyDestroy), in component order.
    void BeginTeardown();
    void WindDown();
    void NotifyDestroy();
    // Destroyed objects leave the children of their parents that live on, each parent's list
    // tidied once (the scene calls it before it deletes them).
    static void LeaveParents(const std::vector<SceneObject*>& destroyed);
    void MarkDestroyed();
    void RunDestroy();
    void ReleaseSlots();

    // --- Copies (Instantiate, scene loads): built quietly, then settled. ---
    void CopySettingsFrom(const SceneObject& src);  // tag, layer, own activity and local pose
    void AttachCopyUnder(SceneObject& parent);
    void AddCopiedComponent(std::unique_ptr<Component> component);
    void SettleCopiedActivity();  // the parent's copy is settled already

    Scene* scene_;     // what scene() answers; the object model only compares it
    SceneLink* link_;  // the same scene, as the object model may call it
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;   // taken out of the scene (its deletion may still be pending)
    bool destroyRun_ = false;  // its destroy callbacks have begun
};

}  // namespace platform

#include "platform/object/transform.h"  // completes the hierarchy searches
