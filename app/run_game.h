#pragma once
#include "app/app_options.h"

namespace tidyfold {

// Sets up the engine's services from the options and runs what they ask for. Returns the exit
// status: 0 only when that succeeded.
int RunGame(const AppOptions& options);

}  // namespace tidyfold
