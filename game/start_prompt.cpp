/*
 * Switches off the whole object it sits on and describes Hide for reflection.
 */
#include "game/start_prompt.h"

#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"

void StartPrompt::Hide() { sceneObject().SetActive(false); }

BOOST_DESCRIBE_STRUCT(StartPrompt, (platform::Behaviour), (Hide))
TIDYFOLD_REFLECT_CLASS(StartPrompt)
