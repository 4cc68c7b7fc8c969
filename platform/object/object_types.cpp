// Reflection of the engine's object classes.
#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"

namespace platform {
// The empty member lists give these types no fields or methods of their own. The named base is
// what IsA follows, from Transform to Component to Object.
BOOST_DESCRIBE_STRUCT(SceneObject, (Object), ())
BOOST_DESCRIBE_STRUCT(Component, (Object), ())
BOOST_DESCRIBE_STRUCT(Transform, (Component), ())
BOOST_DESCRIBE_STRUCT(Behaviour, (Component), ())
}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::SceneObject)
TIDYFOLD_REFLECT_CLASS(platform::Component)
TIDYFOLD_REFLECT_CLASS(platform::Transform)
TIDYFOLD_REFLECT_CLASS(platform::Behaviour)
