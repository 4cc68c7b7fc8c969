#include "game/foldable.h"

#include "game/foldable_part.h"
#include "game/item.h"
#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(Foldable, (platform::Behaviour), (foldables, selectedPart, startPosition, sensitivity, moving, item))
TIDYFOLD_REFLECT_CLASS(Foldable)
