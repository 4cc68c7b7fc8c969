/*
 * Carries activation, Awake and destroy through an object's components and children, while the
 * callbacks it runs may change those same lists. The walks therefore go over snapshots of raw
 * pointers, test the flags again between steps, and count on deletes being held through SceneLink
 * so that the pointers stay good. A destroy marks the whole hierarchy, runs the callbacks children
 * first, gives up the slots and then has the scene forget the object. Copies are filled in by
 * separate functions that run no Awake and end with SettleCopiedActivity, parents before children.
 */
#include "platform/object/scene_object.h"

#include <algorithm>

#include <boost/container/small_vector.hpp>

#include "platform/object/behaviour.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"

namespace platform {
namespace {

// Deletes wait while a walk runs (SceneLink::HoldDeletes).
class DeleteHold {
public:
    explicit DeleteHold(SceneLink& link) : link_(link) { link_.HoldDeletes(); }
    ~DeleteHold() { link_.ReleaseDeletes(); }
    // A copy would release a hold it never took.
    DeleteHold(const DeleteHold&) = delete;
    DeleteHold& operator=(const DeleteHold&) = delete;

private:
    SceneLink& link_;
};

// The lists as a walk began, kept on the stack for the few components and children most have.
using ComponentList = boost::container::small_vector<Component*, 8>;
using ChildList = boost::container::small_vector<Transform*, 8>;

// Callbacks may add or remove components, which would invalidate iterators into the live list. The
// pointers own nothing, so a walk that runs callbacks needs deletes held.
ComponentList Snapshot(const std::vector<std::unique_ptr<Component>>& components) {
    ComponentList out;
    for (auto& c : components) out.push_back(c.get());
    return out;
}

}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene, SceneLink& link) : scene_(scene), link_(&link) {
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
    if (destroyed_) {  // it goes with its object, unheard of
        c.destroyed_ = true;
        // Once the object has given up its own slot, ReleaseSlots will not come by again, so the
        // newcomer's goes here.
        if (slot() == 0) c.ReleaseSlot();
        return c;
    }
    // Registration does not wait for activity: a behaviour added to an inactive object joins now
    // and can be awoken later.
    if (auto* b = c.AsBehaviour(); b && !link_->isTemplateStore()) link_->Register(*b);
    // Awake may destroy the component or this object; the hold keeps both in memory until the call
    // is back.
    DeleteHold hold(*link_);
    AwakenComponent(c);
    return c;
}

std::unique_ptr<Component> SceneObject::TakeComponent(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it == components_.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise delete the component.
    auto owned = std::move(*it);
    components_.erase(it);
    return owned;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent, SetActive(true) changes only activeSelf_: true && false equals the
    // false already in activeInHierarchy_, so no component hears of it.
    FollowParent();
}

// --- lifetimes -------------------------------------------------------------------------------

void SceneObject::FollowParent() {
    // PropagateActive recurses without a hold of its own; this one spans the whole walk.
    DeleteHold hold(*link_);
    PropagateActive();
}

void SceneObject::PropagateActive() {
    Transform* parent = transform_->parent_;
    // Reads the parent's stored flag, so the parent must be settled first. The recursion sees to
    // that by storing its own flag before it visits the children.
    const bool now = activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    // A child with activeSelf_ false stays inactive when its parent turns on, and its whole
    // subtree is skipped here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (destroyed_) return;  // a destroyed hierarchy hears only of its destroy
    // The walk goes on only while this object is as it made it.
    auto unchanged = [&] { return activeInHierarchy_ == now && !destroyed_; };
    if (!link_->isTemplateStore()) {
        const ComponentList components = Snapshot(components_);
        // The transform (always first) has nothing to do when its object changes activity.
        for (size_t i = 0; i < components.size() && unchanged(); ++i) {
            Component& c = *components[i];
            // An earlier callback may have destroyed a component that the snapshot still lists.
            if (c.destroyed_) continue;
            if (!now) {
                if (i == 0) continue;
                c.OnEnabledChanged();
                // Stopped after the callback, so that routines started in it end too.
                if (auto* b = c.AsBehaviour()) b->StopAllRoutines();
            } else if (!c.awoken()) {
                AwakenComponent(c);
            } else if (i > 0) {
                c.OnEnabledChanged();
            }
        }
    }
    const ChildList children(transform_->children_.begin(), transform_->children_.end());
    for (Transform* child : children) {
        if (!unchanged()) return;
        // A child moved elsewhere meanwhile has followed its new parent already.
        if (child->parent_ == transform_) child->sceneObject().PropagateActive();
    }
}

void SceneObject::AwakenComponent(Component& c) {
    // While the scene holds Awake back the component stays unawoken, and AwakenComponents or a
    // later activation tries again.
    if (!link_->awakensNow() || c.awoken_ || c.destroyed_ || !activeInHierarchy_ || destroyed_) return;
    c.Awaken();
}

// Takes no hold itself: the caller must hold deletes, since an Awake may destroy components still
// in the snapshot.
void SceneObject::AwakenComponents() {
    if (!activeInHierarchy_ || destroyed_) return;
    // Components added during an Awake are awoken by AddComponent itself.
    for (Component* c : Snapshot(components_))
        if (!destroyed_ && activeInHierarchy_) AwakenComponent(*c);
}

void SceneObject::PropagateDestroy() {
    if (destroyed_) return;
    MarkDestroyed();
    RunDestroy();
}

void SceneObject::MarkDestroyed() {
    destroyed_ = true;
    // With its components marked too, an activation walk under way skips them and DestroyComponent
    // turns them down.
    for (auto& c : components_) c->destroyed_ = true;
    for (Transform* child : transform_->children_)
        if (!child->sceneObject().destroyed_) child->sceneObject().MarkDestroyed();  // else marked with it already
}

void SceneObject::RunDestroy() {
    // A child destroyed earlier in the same walk (still listed until it ends) has had its turn.
    if (destroyRun_) return;
    // destroyed_ cannot serve for this, as MarkDestroyed sets it before anyone's turn. If a
    // child's callback destroys the parent, the parent's walk meets the child again and passes it
    // by.
    destroyRun_ = true;
    // The hierarchy cannot change now: its objects refuse new parents and children.
    const ChildList children(transform_->children_.begin(), transform_->children_.end());
    // With children A and B, B's hierarchy goes first, then A's, then this object's own
    // components.
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->sceneObject().RunDestroy();
    const ComponentList components = Snapshot(components_);
    // A pass of its own, so that the behaviours have wound down before the first component hears
    // of the destroy.
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* b = (*it)->AsBehaviour()) b->WindDown();
    for (auto it = components.rbegin(); it != components.rend(); ++it) (*it)->NotifyDestroy();
    // Components added by those callbacks were never awoken: they go unheard of.
    ReleaseSlots();
    link_->Forget(*this);
}

void SceneObject::ReleaseSlots() {
    // Goes over the live list, not a snapshot, to reach components added during the callbacks.
    for (auto& c : components_) c->ReleaseSlot();
    ReleaseSlot();
}

void SceneObject::DestroyComponent(Component& c) {
    if (c.destroyed_ || c.owner_ != this) return;
    // Set before the callbacks, so that one which destroys this component again returns at once.
    c.destroyed_ = true;
    auto* b = c.AsBehaviour();
    if (b) b->WindDown();
    c.NotifyDestroy();
    if (b) link_->Forget(*b);
    c.ReleaseSlot();
    // Handed over rather than freed, because a walk further up the stack may still have it in its
    // snapshot.
    if (auto owned = TakeComponent(c)) link_->Bury(std::move(owned));
}

void SceneObject::BeginTeardown() {
    destroyed_ = true;
    for (auto& c : components_) c->destroyed_ = true;
}

void SceneObject::WindDown() {
    for (Component* c : Snapshot(components_))
        if (auto* b = c->AsBehaviour()) b->WindDown();
}

void SceneObject::NotifyDestroy() {
    for (Component* c : Snapshot(components_)) c->NotifyDestroy();
}

void SceneObject::LeaveParents(const std::vector<SceneObject*>& destroyed) {
    std::vector<Transform*> parents;
    for (SceneObject* o : destroyed) {
        Transform* p = o->transform_->parent_;
        // The flag lists each parent once: a hundred destroyed children of one parent cost one
        // pass over its list, not a hundred. Destroyed parents are left out, as Detach clears
        // their lists.
        if (p && !p->sceneObject().destroyed_ && !p->losingChildren_) {
            p->losingChildren_ = true;
            parents.push_back(p);
        }
    }
    for (Transform* p : parents) {
        // Reads each child's object, so this must run before the destroyed ones are deleted.
        std::erase_if(p->children_, [](Transform* c) { return c->sceneObject().destroyed_; });
        p->losingChildren_ = false;
    }
    for (SceneObject* o : destroyed) o->transform_->Detach();
}

// --- copies ----------------------------------------------------------------------------------

void SceneObject::CopySettingsFrom(const SceneObject& src) {
    tag = src.tag;
    layer = src.layer;
    // Set directly, without a walk; activeInHierarchy_ is not up to date until
    // SettleCopiedActivity.
    activeSelf_ = src.activeSelf_;
    transform_->localPosition = src.transform_->localPosition;
    transform_->localRotation = src.transform_->localRotation;
    transform_->localScale = src.transform_->localScale;
}

void SceneObject::AttachCopyUnder(SceneObject& parent) { transform_->AttachQuietly(parent.transform()); }

void SceneObject::AddCopiedComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    if (auto* b = added.AsBehaviour()) link_->Register(*b);
}

void SceneObject::SettleCopiedActivity() {
    Transform* p = transform_->parent_;
    // A copy with activeSelf_ true under an inactive parent gets false here, and no callback runs.
    activeInHierarchy_ = activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
}

}  // namespace platform
