#pragma once
// The states of one level, from the scene load that builds it to its end.
#include <boost/describe/enum.hpp>

enum class LevelState {
    Built,          // creation: frame rate set, level template instantiated
    WaitingForTap,  // first frame: scene collected, tutorial panel hidden unless "Level" is 0
    Playing,        // StartGame: the player's "InputRoutine" runs
    Won,            // LevelWin: won panel shown, "Level" incremented, input stopped
    Lost,           // LevelFail: lost panel shown, input stopped
};
BOOST_DESCRIBE_ENUM(LevelState, Built, WaitingForTap, Playing, Won, Lost)
