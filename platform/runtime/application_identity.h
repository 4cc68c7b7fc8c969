#pragma once
// Who the running game is, as the engine names its files after it. A game sets its own at start
// (Application::setIdentity), before anything asks for a path or writes a save; the defaults
// name no game in particular, so that two games that keep them would share their data.
#include <string>

namespace platform {

struct ApplicationIdentity {
    // The game's name, as a program file is named: "tidyfold".
    std::string name = "game";
    // The folder of its preferences, saves and logs, under $XDG_DATA_HOME (else ~/.local/share).
    std::string dataFolder = "game";
    // Its installed assets, under <prefix>/share (see Application::assetsPath).
    std::string assetsFolder = "game/assets";
    // The assembly name its save files (data.bin, MS-NRBF) give their records' library. It is
    // written into every data.bin: a game that changes it writes other bytes (files that name
    // another library still read).
    std::string saveLibraryName = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

}  // namespace platform
