#include "game/pants_part.h"

#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(PantsPart, (FoldablePart), ())
TIDYFOLD_REFLECT_CLASS(PantsPart)
