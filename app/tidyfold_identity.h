#pragma once
// Tidyfold's names for its files, set first thing by both entry points (main.cpp, web_main.cpp).
// They are the names the game has always used: a player's data folder, an installed game's
// assets and the library name inside saves keep reading and writing the same bytes. Its
// "Version=1.0.0.0" belongs to the name, not to the game's version (project() in CMakeLists.txt):
// it stays when that moves.
#include "platform/runtime/application_identity.h"

namespace tidyfold {

inline platform::ApplicationIdentity TidyfoldIdentity() {
    return {
        .name = "tidyfold",
        .dataFolder = "tidyfold",
        .assetsFolder = "tidyfold/assets",
        .saveLibraryName = "Tidyfold, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
    };
}

}  // namespace tidyfold
