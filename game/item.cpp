#include "game/item.h"

#include "platform/object/reflect.h"
#include "platform/object/transform.h"

void Item::Start() { startPlace = transform().position(); }

BOOST_DESCRIBE_STRUCT(Item, (platform::Behaviour), (startPlace, placeable))
TIDYFOLD_REFLECT_CLASS(Item)
