#pragma once
// Showing, hiding and partial transform setters, each for a scene object and for a component
// (which stands for its scene object and writes that object's transform).
//
// The optional-component setters read the property, replace the components that are given and
// write the whole value back, also when none is given:
//     TransformExtensions::SetPosition(item, std::nullopt, 0.0f);  // to height 0, x and z kept
// For Euler angles the kept components are the engine's reading of the current rotation (each
// in 0..360, possibly another equivalent triple), not necessarily the angles last written.
//
// Show, Hide and the setters need a live object; SafeShow and SafeHide do nothing for a null or
// destroyed one.
#include <optional>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"

namespace Kestrix {

class TransformExtensions {
public:
    TransformExtensions() = delete;
    using Axis = std::optional<float>;

    static void Show(platform::SceneObject& sceneObject);
    static void Show(platform::Component& component);
    static void Hide(platform::SceneObject& sceneObject);
    static void Hide(platform::Component& component);
    static void SafeShow(platform::Ref<platform::SceneObject> sceneObject);
    static void SafeShow(platform::Ref<platform::Component> component);
    static void SafeHide(platform::Ref<platform::SceneObject> sceneObject);
    static void SafeHide(platform::Ref<platform::Component> component);

    static void SetLocalPosition(platform::SceneObject& sceneObject, platform::Vec3 localPosition);
    static void SetLocalPosition(platform::Component& component, platform::Vec3 localPosition);
    static void SetLocalPosition(platform::SceneObject& sceneObject, Axis x = {}, Axis y = {}, Axis z = {});
    static void SetLocalPosition(platform::Component& component, Axis x = {}, Axis y = {}, Axis z = {});

    static void SetPosition(platform::SceneObject& sceneObject, platform::Vec3 position);
    static void SetPosition(platform::Component& component, platform::Vec3 position);
    static void SetPosition(platform::SceneObject& sceneObject, Axis x = {}, Axis y = {}, Axis z = {});
    static void SetPosition(platform::Component& component, Axis x = {}, Axis y = {}, Axis z = {});

    static void SetLocalEulerAngles(platform::SceneObject& sceneObject, platform::Vec3 localEulerAngles);
    static void SetLocalEulerAngles(platform::Component& component, platform::Vec3 localEulerAngles);
    static void SetLocalEulerAngles(platform::SceneObject& sceneObject, Axis x = {}, Axis y = {}, Axis z = {});
    static void SetLocalEulerAngles(platform::Component& component, Axis x = {}, Axis y = {}, Axis z = {});

    static void SetEulerAngles(platform::SceneObject& sceneObject, platform::Vec3 eulerAngles);
    static void SetEulerAngles(platform::Component& component, platform::Vec3 eulerAngles);
    static void SetEulerAngles(platform::SceneObject& sceneObject, Axis x = {}, Axis y = {}, Axis z = {});
    static void SetEulerAngles(platform::Component& component, Axis x = {}, Axis y = {}, Axis z = {});

    // Local scale.
    static void SetScale(platform::SceneObject& sceneObject, platform::Vec3 scale);
    static void SetScale(platform::Component& component, platform::Vec3 scale);
    static void SetScale(platform::SceneObject& sceneObject, Axis x = {}, Axis y = {}, Axis z = {});
    static void SetScale(platform::Component& component, Axis x = {}, Axis y = {}, Axis z = {});

    // The Vec3 forms take Euler angles in degrees (platform::Quat::Euler).
    static void SetLocalRotation(platform::SceneObject& sceneObject, platform::Quat localRotation);
    static void SetLocalRotation(platform::Component& component, platform::Quat localRotation);
    static void SetLocalRotation(platform::SceneObject& sceneObject, platform::Vec3 localEulerAngles);
    static void SetLocalRotation(platform::Component& component, platform::Vec3 localEulerAngles);

    static void SetRotation(platform::SceneObject& sceneObject, platform::Quat rotation);
    static void SetRotation(platform::Component& component, platform::Quat rotation);
    static void SetRotation(platform::SceneObject& sceneObject, platform::Vec3 eulerAngles);
    static void SetRotation(platform::Component& component, platform::Vec3 eulerAngles);
};

}  // namespace Kestrix
