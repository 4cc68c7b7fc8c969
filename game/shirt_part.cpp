#include "game/shirt_part.h"

#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(ShirtPart, (FoldablePart), ())
TIDYFOLD_REFLECT_CLASS(ShirtPart)
