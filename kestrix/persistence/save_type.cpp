/*
 * Registers SaveType with the reflection layer so its values can be reflected.
 */
#include "kestrix/persistence/save_type.h"

#include "platform/object/reflect.h"

TIDYFOLD_REFLECT_ENUM(Kestrix::SaveType)
