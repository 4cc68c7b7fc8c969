#pragma once
// SceneSingleton<T>: the base of scene components that exist once in a scene and are reached
// through T::Instance() without an inspector reference.
//
// Instance() returns the cached component while it lives; otherwise it takes the scene's first
// active T, or, when there is none, creates a scene object named "T" holding a new T. It never
// returns null. Duplicates are not checked: the first one found wins and the others stay.
// Each T has its own cache; a destroyed component (a scene reload) is searched for again.
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/scene/scene.h"

namespace Kestrix {

template <typename T>
class SceneSingleton : public platform::Behaviour {
public:
    static T& Instance() {
        if (!instance) {
            instance = platform::FindObjectOfType<T>();
            if (!instance) instance = &platform::SceneObject::Create("T").AddComponent<T>();
        }
        return *instance;
    }

protected:
    SceneSingleton() { static_assert(std::is_base_of_v<SceneSingleton<T>, T>, "T must derive from SceneSingleton<T>"); }
    SceneSingleton(const SceneSingleton& other) : platform::Behaviour(other) {}

private:
    static inline platform::Ref<T> instance;
};

}  // namespace Kestrix
