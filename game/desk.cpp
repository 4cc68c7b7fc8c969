/*
 * Registers the desk's placement and item fields with the reflection.
 */
#include "game/desk.h"

#include "game/item.h"
#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(Desk, (platform::Behaviour), (placement, item))
TIDYFOLD_REFLECT_CLASS(Desk)
