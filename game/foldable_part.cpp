#include "game/foldable_part.h"

#include "game/foldable.h"
#include "platform/object/reflect.h"

void FoldablePart::Turn(platform::Vec2i) {}

BOOST_DESCRIBE_STRUCT(FoldablePart, (platform::Behaviour), (foldSituations, situation, correctMove, progress, parent))
TIDYFOLD_REFLECT_CLASS(FoldablePart)
