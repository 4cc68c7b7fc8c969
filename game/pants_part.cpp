/*
 * Passes turns to the inherited TurnByTable and registers the class for reflection.
 */
#include "game/pants_part.h"

#include "platform/object/reflect.h"

void PantsPart::Turn(platform::Vec2i direction) { TurnByTable(direction); }

BOOST_DESCRIBE_STRUCT(PantsPart, (FoldablePart), ())
TIDYFOLD_REFLECT_CLASS(PantsPart)
