/*
 * Registers Level for reflection under its base, with no members of its own.
 */
#include "game/level.h"

#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(Level, (platform::Behaviour), ())
TIDYFOLD_REFLECT_CLASS(Level)
