#pragma once
// DeveloperControls: shows the scene's developer-only objects (the debug button, the frame-rate
// label) in a developer's run (Application::isDebugBuild: --debug, or ?debug in the page's
// address) and leaves them hidden, as the scene authors them, in a player's. The debug menu they
// lead to stays in the scene either way.
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"

class DeveloperControls : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(DeveloperControls)

    DeveloperControls() = default;
    DeveloperControls(const DeveloperControls& other) = default;

    // Hidden in the scene; shown at creation in a developer's run.
    std::vector<platform::Ref<platform::SceneObject>> developerObjects;

    void Awake() override;
};
