#pragma once
// DebugState: whether the debug menu's gizmo objects are shown (On) or hidden (Off).
#include <cstdint>

enum class DebugState : int32_t { On = 0, Off = 1 };

// "On" or "Off".
const char* DebugStateName(DebugState state);
