#pragma once
// Transform: position, rotation and scale relative to the parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/object/component.h"

namespace platform {

class Transform final : public Component {
public:
    TIDYFOLD_CLASS(Transform)

    Transform() = default;
    Transform(const Transform& other);  // the pose only; a copy has no parent or children

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 lossyScale() const;
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
    void Rotate(Vec3 eulerDegrees);  // in local space
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; with worldPositionStays false the local pose is kept.
    // An object that is being destroyed neither moves nor takes new children (an error).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // In order. A child destroyed during a walk (engine.h) stays listed, destroyed(), until the
    // walk ends; the searches skip it.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    Transform* Find(std::string_view childName) const;  // direct children, "a/b" for deeper
    Transform* root();

private:
    friend class SceneObject;
    // Under `parent` without moving, waking or telling anyone (a copy being built).
    void AttachQuietly(Transform& parent);
    // Out of the hierarchy, for good (its object is destroyed and has left its parent's list).
    void Detach();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool losingChildren_ = false;  // destroyed children are leaving children_ (SceneObject::LeaveParents)
};

}  // namespace platform

#include "platform/object/hierarchy_search.h"
#include "platform/object/scene_object.h"

namespace platform {
inline bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }
}  // namespace platform
