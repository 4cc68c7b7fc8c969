/*
 * Shorthands for switching scene objects on and off and for setting parts of a transform, each
 * offered for a scene object and for a component, which stands for the object it sits on. The
 * per-axis setters read the current vector, let Merge replace the axes that were given and write
 * the whole vector back. Local position, local rotation and scale are assigned to the transform
 * directly, while world values and Euler angles go through its methods.
 */
#include "kestrix/engine/transform_extensions.h"

#include "platform/object/transform.h"

namespace Kestrix {

using platform::Component;
using platform::Quat;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;
using Axis = TransformExtensions::Axis;

namespace {

// An axis without a value keeps the current one: (1, 2, 3) with only y given as 5 becomes (1, 5,
// 3). A given 0 is a value too and does replace the axis.
Vec3 Merge(Vec3 current, Axis x, Axis y, Axis z) {
    return {x.value_or(current.x), y.value_or(current.y), z.value_or(current.z)};
}

Transform& Of(SceneObject& sceneObject) { return sceneObject.transform(); }
// Overloaded with the line above so that both forms of a setter can share the same body.
Transform& Of(Component& component) { return component.sceneObject().transform(); }

}  // namespace

void TransformExtensions::Show(SceneObject& sceneObject) { sceneObject.SetActive(true); }
// Switches the whole scene object, so the component's siblings are affected too.
void TransformExtensions::Show(Component& component) { component.sceneObject().SetActive(true); }
void TransformExtensions::Hide(SceneObject& sceneObject) { sceneObject.SetActive(false); }
void TransformExtensions::Hide(Component& component) { component.sceneObject().SetActive(false); }

// The Safe forms take a Ref, which may be empty, and then do nothing; the plain forms need an
// existing object.
void TransformExtensions::SafeShow(Ref<SceneObject> sceneObject) {
    if (sceneObject) sceneObject->SetActive(true);
}
void TransformExtensions::SafeShow(Ref<Component> component) {
    // The component has to be tested first, since its scene object is reached through it.
    if (component) component->sceneObject().SetActive(true);
}
void TransformExtensions::SafeHide(Ref<SceneObject> sceneObject) {
    if (sceneObject) sceneObject->SetActive(false);
}
void TransformExtensions::SafeHide(Ref<Component> component) {
    if (component) component->sceneObject().SetActive(false);
}

void TransformExtensions::SetLocalPosition(SceneObject& o, Vec3 v) { Of(o).localPosition = v; }
void TransformExtensions::SetLocalPosition(Component& c, Vec3 v) { Of(c).localPosition = v; }
void TransformExtensions::SetLocalPosition(SceneObject& o, Axis x, Axis y, Axis z) {
    // Merge works on its own copy of the vector, so reading and assigning the same field in one
    // statement is no conflict.
    Of(o).localPosition = Merge(Of(o).localPosition, x, y, z);
}
void TransformExtensions::SetLocalPosition(Component& c, Axis x, Axis y, Axis z) {
    Of(c).localPosition = Merge(Of(c).localPosition, x, y, z);
}

void TransformExtensions::SetPosition(SceneObject& o, Vec3 v) { Of(o).SetPosition(v); }
void TransformExtensions::SetPosition(Component& c, Vec3 v) { Of(c).SetPosition(v); }
void TransformExtensions::SetPosition(SceneObject& o, Axis x, Axis y, Axis z) {
    // Axes left out keep their world value; under a rotated parent the local position can still
    // change on several axes.
    Of(o).SetPosition(Merge(Of(o).position(), x, y, z));
}
void TransformExtensions::SetPosition(Component& c, Axis x, Axis y, Axis z) {
    Of(c).SetPosition(Merge(Of(c).position(), x, y, z));
}

void TransformExtensions::SetLocalEulerAngles(SceneObject& o, Vec3 v) { Of(o).SetLocalEulerAngles(v); }
void TransformExtensions::SetLocalEulerAngles(Component& c, Vec3 v) { Of(c).SetLocalEulerAngles(v); }
void TransformExtensions::SetLocalEulerAngles(SceneObject& o, Axis x, Axis y, Axis z) {
    // Axes left out take the angles the transform reports now, so the result depends on that
    // reading and not on what an earlier caller passed in.
    Of(o).SetLocalEulerAngles(Merge(Of(o).localEulerAngles(), x, y, z));
}
void TransformExtensions::SetLocalEulerAngles(Component& c, Axis x, Axis y, Axis z) {
    Of(c).SetLocalEulerAngles(Merge(Of(c).localEulerAngles(), x, y, z));
}

void TransformExtensions::SetEulerAngles(SceneObject& o, Vec3 v) { Of(o).SetEulerAngles(v); }
void TransformExtensions::SetEulerAngles(Component& c, Vec3 v) { Of(c).SetEulerAngles(v); }
void TransformExtensions::SetEulerAngles(SceneObject& o, Axis x, Axis y, Axis z) {
    // As with the local angles, but read and written in world space; the two must not be mixed
    // within one merge.
    Of(o).SetEulerAngles(Merge(Of(o).eulerAngles(), x, y, z));
}
void TransformExtensions::SetEulerAngles(Component& c, Axis x, Axis y, Axis z) {
    Of(c).SetEulerAngles(Merge(Of(c).eulerAngles(), x, y, z));
}

void TransformExtensions::SetScale(SceneObject& o, Vec3 v) { Of(o).localScale = v; }
void TransformExtensions::SetScale(Component& c, Vec3 v) { Of(c).localScale = v; }
void TransformExtensions::SetScale(SceneObject& o, Axis x, Axis y, Axis z) {
    // Scale is handled in local space only; with x given as 3, a scale of (1, 1, 1) becomes (3, 1,
    // 1).
    Of(o).localScale = Merge(Of(o).localScale, x, y, z);
}
void TransformExtensions::SetScale(Component& c, Axis x, Axis y, Axis z) {
    Of(c).localScale = Merge(Of(c).localScale, x, y, z);
}

// The quaternion is assigned as given; nothing here normalizes it.
void TransformExtensions::SetLocalRotation(SceneObject& o, Quat q) { Of(o).localRotation = q; }
void TransformExtensions::SetLocalRotation(Component& c, Quat q) { Of(c).localRotation = q; }
// Replaces the whole rotation, with no way to leave an axis out; SetLocalEulerAngles has a form
// for that.
void TransformExtensions::SetLocalRotation(SceneObject& o, Vec3 euler) { Of(o).localRotation = Quat::Euler(euler); }
void TransformExtensions::SetLocalRotation(Component& c, Vec3 euler) { Of(c).localRotation = Quat::Euler(euler); }

void TransformExtensions::SetRotation(SceneObject& o, Quat q) { Of(o).SetRotation(q); }
void TransformExtensions::SetRotation(Component& c, Quat q) { Of(c).SetRotation(q); }
// Converts the angles to a quaternion first, then takes the same path as the overload above.
void TransformExtensions::SetRotation(SceneObject& o, Vec3 euler) { Of(o).SetRotation(Quat::Euler(euler)); }
void TransformExtensions::SetRotation(Component& c, Vec3 euler) { Of(c).SetRotation(Quat::Euler(euler)); }

}  // namespace Kestrix
