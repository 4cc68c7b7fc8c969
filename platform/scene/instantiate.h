#pragma once
// Instantiate: copies of scene objects and templates in the loaded scene.
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/object/scene_object.h"

namespace platform {

// A copy of `original` and its hierarchy, at the root (or under `parent`, keeping the copy's
// local pose), in the loaded scene. References inside the copy point to the copy.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
// The same, placed at a world pose.
SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

// A copy of the component's whole object; returns the copy's matching component.
template <typename T>
T& Instantiate(const T& component, Transform* parent = nullptr) {
    const Component& c = component;
    SceneObject& copy = Instantiate(c.sceneObject(), parent);
    auto& originals = c.sceneObject().components();
    for (size_t i = 0; i < originals.size(); ++i)
        if (originals[i].get() == &c) return static_cast<T&>(*copy.components()[i]);
    return *copy.GetComponent<T>();
}
template <typename T>
T& Instantiate(const T& component, Vec3 position, Quat rotation, Transform* parent = nullptr) {
    T& t = Instantiate(component, parent);
    t.transform().SetPosition(position);
    t.transform().SetRotation(rotation);
    return t;
}

}  // namespace platform
