/*
 * Passes turns to the inherited TurnByTable and registers the class for reflection.
 */
#include "game/shirt_part.h"

#include "platform/object/reflect.h"

void ShirtPart::Turn(platform::Vec2i direction) { TurnByTable(direction); }

BOOST_DESCRIBE_STRUCT(ShirtPart, (FoldablePart), ())
TIDYFOLD_REFLECT_CLASS(ShirtPart)
