/*
 * Only registers the marker type for reflection, with no described members.
 */
#include "game/wardrobe.h"

#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(Wardrobe, (platform::Behaviour), ())
TIDYFOLD_REFLECT_CLASS(Wardrobe)
