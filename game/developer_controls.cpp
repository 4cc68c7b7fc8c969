/*
 * Switches each listed object on or off once, at creation, by the debug-build test; empty
 * references are skipped.
 */
#include "game/developer_controls.h"

#include "platform/object/reflect.h"
#include "platform/runtime/application.h"

void DeveloperControls::Awake() {
    const bool show = platform::Application::isDebugBuild();
    for (auto& object : developerObjects)
        if (object) object->SetActive(show);
}

BOOST_DESCRIBE_STRUCT(DeveloperControls, (platform::Behaviour), (developerObjects))
TIDYFOLD_REFLECT_CLASS(DeveloperControls)
