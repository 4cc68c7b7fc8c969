#pragma once
// Analytics: the game's calls into the publisher's analytics SDK. No state.
#include <string>

class Analytics {
public:
    Analytics() = delete;

    // The SDK's game-started event with the level text.
    static void SendLevelStart(const std::string& level);
    // The SDK's game-finished event with the completion flag, the score as a float, the level
    // text and no extra properties.
    static void SendLevelComplete(const std::string& level, int score, bool levelComplete);
    static void SendLevelComplete(const std::string& level, float score, bool levelComplete);
};
