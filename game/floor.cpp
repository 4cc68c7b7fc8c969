/*
 * Registers the fieldless floor marker with reflection, under its Behaviour base.
 */
#include "game/floor.h"

#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(Floor, (platform::Behaviour), ())
TIDYFOLD_REFLECT_CLASS(Floor)
