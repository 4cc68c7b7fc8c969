#pragma once
// A component fetched, or added when the scene object has none of its type.
#include <concepts>

#include "platform/object/component.h"
#include "platform/object/scene_object.h"

namespace Kestrix {

class ComponentExtensions {
public:
    ComponentExtensions() = delete;

    // The object's first T, or a new T added to it.
    template <std::derived_from<platform::Component> T>
    static T& AddIfNotExists(platform::SceneObject& sceneObject) {
        if (T* existing = sceneObject.GetComponent<T>()) return *existing;
        return sceneObject.AddComponent<T>();
    }

    // The same on the component's scene object.
    template <std::derived_from<platform::Component> T>
    static T& AddIfNotExists(platform::Component& component) {
        return AddIfNotExists<T>(component.sceneObject());
    }
};

}  // namespace Kestrix
