/*
 * Describes Collider to reflection as a Component without fields of its own.
 */
#include "platform/physics/collider.h"

#include "platform/object/reflect.h"

namespace platform {

BOOST_DESCRIBE_STRUCT(Collider, (Component), ())

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Collider)
