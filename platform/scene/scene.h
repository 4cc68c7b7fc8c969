#pragma once
// Scene: owns scene objects in creation order and drives the behaviours' lifecycle.
// The loaded scene is Scene::Active(); templates live in a store of their own that is never
// searched, updated or drawn.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/scene_object.h"

namespace platform {

class Scene final : public SceneLink {
public:
    explicit Scene(std::string path = "", bool templateStore = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Active();
    static Scene& Templates();
    // Replaces the loaded scene with an empty one, destroying every object of the old one.
    static void ResetActive(std::string path = "");
    // Destroys every object of the loaded scene, then makes `next` the loaded scene.
    static void Replace(std::unique_ptr<Scene> next);

    const std::string& path() const { return path_; }
    bool isTemplateStore() const override { return templateStore_; }

    SceneObject& CreateObject(std::string name);
    // In creation order. An object destroyed during a walk (engine.h) stays listed, destroyed(),
    // until the walk ends; the searches skip it, and objectCount() leaves it out.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size() - dead_.size(); }

    // Awake (and OnEnable) for the components of these objects that are active and not yet
    // awoken, in the given order. Scene loading and Instantiate call it once all objects exist.
    void Awaken(const std::vector<SceneObject*>& objects);
    // Components of this scene's objects are awoken as they become active: not in the template
    // store, nor while a DeferAwake holds Awake back.
    bool awakensNow() const override { return !templateStore_ && deferAwake_ == 0; }

    // Holds back Awake while a batch of objects is being built (scene loading, cloning).
    class DeferAwake {
    public:
        explicit DeferAwake(Scene& s) : scene_(s) { ++scene_.deferAwake_; }
        ~DeferAwake() { --scene_.deferAwake_; }
        DeferAwake(const DeferAwake&) = delete;
        DeferAwake& operator=(const DeferAwake&) = delete;

    private:
        Scene& scene_;
    };

    // Copies `original` and its hierarchy into this scene; references inside the copy point to
    // the copy's own objects, references to anything else stay. Awake runs once all exist.
    SceneObject& Clone(const SceneObject& original, Transform* parent, bool worldPositionStays);
    // Copies every object of `blueprint` into this scene, in its order, as one clone (references
    // between its objects point to the copies). Nothing is awoken.
    std::vector<SceneObject*> CopyAllFrom(const Scene& blueprint);

    // Frame step 2: Start for the behaviours not yet started (those of a newly loaded scene, of
    // new objects), in scene order, so that the frame's pointer dispatch finds them started.
    // Behaviours created by a Start start in a later step.
    void StartPending();
    // Frame step 4: Start for behaviours not yet started (those the pointer dispatch made or
    // enabled), then Update, in scene order.
    void StartAndUpdate();
    // Calls fn for every active, enabled behaviour that draws in the GUI passes (one that
    // overrides OnGUI), in scene order.
    template <typename F>
    void ForEachGUIBehaviour(F&& fn) {
        const size_t count = behaviours_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->drawsGUI() && b->isActiveAndEnabled()) fn(*b);
        }
    }

    // Destroy at the end of the frame (or later, after `delay` seconds of game time).
    void Destroy(Object& object, float delay = 0);
    // Frame step 8: carries out the destroys that are due, as one walk: the destroyed objects are
    // deleted together at its end. Destroys asked for during it are due in the next frame.
    void ProcessDestroys();
    // Destroys at once, with OnDisable and OnDestroy; its Refs turn false on return. Inside a
    // walk the memory waits for the walk's end. Destroying what is being destroyed does nothing.
    void DestroyImmediate(Object& object);
    // Destroys every object (the scene goes); objects made by its callbacks go with it.
    void DestroyAll();

    // Behaviours register here when they are added to one of the scene's objects.
    void Register(Behaviour& b) override {
        b.stepIndex_ = behaviours_.size();
        behaviours_.push_back(&b);
    }

private:
    friend class SceneObject;
    // The scene's side of a destroy, once the object or behaviour has heard of it (SceneLink).
    void HoldDeletes() override { ++holds_; }
    void ReleaseDeletes() override;
    void Forget(SceneObject& o) override;
    void Forget(Behaviour& b) override;
    void Bury(std::unique_ptr<Component> c) override;
    // Deletes what was destroyed since the last time, once no walk holds.
    void DeleteDestroyed();
    SceneObject& CopyObject(const SceneObject& src, SceneObject* parent, std::unordered_map<const Object*, Object*>& map);
    void FinishCopies(const std::vector<SceneObject*>& copies, const std::unordered_map<const Object*, Object*>& map);
    void Compact();
    void StartPending(size_t count);  // the first `count` behaviours only

    std::string path_;
    bool templateStore_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order; null once destroyed
    struct PendingDestroy {
        uint32_t slot, generation;
        float due;
        int frame;
    };
    std::vector<PendingDestroy> pending_;
    std::vector<SceneObject*> dead_;                     // destroyed, listed in objects_ until deleted
    std::vector<std::unique_ptr<Component>> graveyard_;  // components destroyed on their own
    int holds_ = 0;
    bool needsCompact_ = false;
    int deferAwake_ = 0;
};

// Destroy an object (scene object, component or asset) at the end of the frame, or `delay`
// seconds of game time later. A null or already destroyed object is ignored.
void Destroy(Object* object, float delay = 0);
template <typename T>
void Destroy(const Ref<T>& ref, float delay = 0) {
    Destroy(static_cast<Object*>(ref.get()), delay);
}

// Searches of the loaded scene (active objects only).
template <typename T>
T* FindObjectOfType() {
    for (auto& o : Scene::Active().objects())
        if (o->activeInHierarchy() && !o->destroyed())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (auto& o : Scene::Active().objects())
        if (o->activeInHierarchy() && !o->destroyed())
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace platform
