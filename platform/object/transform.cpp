/*
 * Stores only local poses and works out world values by climbing the parent chain on each request,
 * so a moved parent needs no update of its children. SetParent makes its checks before it changes
 * anything, then relinks both sides, restores the world pose if asked and lets the object's
 * activity follow the new parent. AttachQuietly and Detach change links without those steps and
 * leave the rest to SceneObject.
 */
#include "platform/object/transform.h"

#include <algorithm>

#include "platform/runtime/log.h"

namespace platform {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition(other.localPosition),
      localRotation(other.localRotation),
      localScale(other.localScale) {}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation = parent_ ? Quat::Normalize(Quat::Inverse(parent_->rotation()) * world) : world;
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled hierarchy it
// is only an approximation.
Vec3 Transform::lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (1,0,0), the point
    // (1,0,0) becomes (3,0,0).
    Vec3 p = localRotation * Vec3::Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // An untransformed root (a pooling manager, a scene's container) leaves points as they are.
    if (!parent_ && localPosition == Vec3::Zero() && localRotation == Quat::Identity() && localScale == Vec3::One())
        return world;
    // Undoes TransformPoint in reverse, outermost parent first: (3,0,0) less (1,0,0) is (2,0,0),
    // and divided by scale 2 gives (1,0,0).
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 r = Quat::Inverse(localRotation) * (p - localPosition);
    // An axis scaled to zero cannot be inverted; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(r.x, localScale.x), safeDiv(r.y, localScale.y), safeDiv(r.z, localScale.z)};
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (dir.SqrMagnitude() > 0) SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vec3 eulerDegrees) { localRotation = Quat::Normalize(localRotation * Quat::Euler(eulerDegrees)); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting to oneself is refused too. A cycle would keep
    // root() and the world pose functions from ending.
    for (Transform* t = parent; t; t = t->parent_)
        if (t == this) {
            Log::Error("SetParent: '" + GetName() + "' cannot become a child of its own descendant");
            return;
        }
    // RunDestroy relies on this refusal while it walks a marked hierarchy.
    for (const Transform* t : {this, parent})
        if (t && t->sceneObject().destroyed()) {
            Log::Error("SetParent: '" + t->GetName() + "' is destroyed; '" + GetName() + "' stays where it is");
            return;
        }
    if (parent && parent->sceneObject().scene() != sceneObject().scene()) {
        Log::Error("SetParent: '" + GetName() + "' and '" + parent->GetName() + "' belong to different scenes");
        return;
    }
    // Read before relinking, since all three are computed through parent_.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        // A world scale of 6 under a parent scale of 2 becomes a local 3.
        localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Comes last because it may run callbacks, which should find links and pose settled.
    sceneObject().FollowParent();
}

void Transform::AttachQuietly(Transform& parent) {
    parent_ = &parent;
    parent.children_.push_back(this);
}

void Transform::Detach() {
    // The parent's list is not touched: LeaveParents must have tidied it first, or it would keep a
    // dangling pointer.
    parent_ = nullptr;
    children_.clear();
}

Transform* Transform::Find(std::string_view childName) const {
    // For "a/b" the head is "a" and the search goes on with "b" below the first live child of that
    // name; a second "a" is not tried.
    auto slash = childName.find('/');
    std::string_view head = childName.substr(0, slash);
    for (Transform* c : children_)
        if (!c->sceneObject().destroyed() && c->GetName() == head)
            return slash == std::string_view::npos ? c : c->Find(childName.substr(slash + 1));
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace platform
