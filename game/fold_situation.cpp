/*
 * Registers the three fields of a move row with reflection.
 */
#include "game/fold_situation.h"

#include "platform/object/reflect.h"

BOOST_DESCRIBE_STRUCT(FoldSituation, (), (startProgress, endProgress, animationName))
TIDYFOLD_REFLECT_RECORD(FoldSituation)
