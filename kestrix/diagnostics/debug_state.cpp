/*
 * Describes DebugState for reflection and gives its display text; a value other than On reads
 * "Off".
 */
#include "kestrix/diagnostics/debug_state.h"

#include "platform/object/reflect.h"

BOOST_DESCRIBE_ENUM(DebugState, On, Off)
TIDYFOLD_REFLECT_ENUM(DebugState)

const char* DebugStateName(DebugState state) { return state == DebugState::On ? "On" : "Off"; }
