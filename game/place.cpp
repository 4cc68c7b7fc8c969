/*
 * Registers Place for reflection with its two fields, placement and objectName.
 */
#include "game/place.h"

#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(Place, (platform::Behaviour), (placement, objectName))
TIDYFOLD_REFLECT_CLASS(Place)
