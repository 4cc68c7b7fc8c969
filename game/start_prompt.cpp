/*
 * Matches the companion's vertical anchors to the prompt's own on each Update and deactivates both
 * objects on Hide; without a companion, only the prompt itself is hidden.
 */
#include "game/start_prompt.h"

#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"

void StartPrompt::Update() {
    const auto* own = GetComponent<platform::RectTransform>();
    if (!own || !companion) return;
    companion->anchorMin.y = own->anchorMin.y;
    companion->anchorMax.y = own->anchorMax.y;
}

void StartPrompt::Hide() {
    sceneObject().SetActive(false);
    if (companion) companion->sceneObject().SetActive(false);
}

BOOST_DESCRIBE_STRUCT(StartPrompt, (platform::Behaviour), (companion, Hide))
TIDYFOLD_REFLECT_CLASS(StartPrompt)
