#pragma once
// The command line of the tidyfold executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tidyfold {

// --bot-frames at most: over four hours of play at 60 frames a second, and far from int's end
// (the frames counted around it are ints).
constexpr int kMaxBotFrames = 1000000;

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<int> autoplayLevels;
    std::optional<int> autoplayScreenLevels;  // the screen bot: from the hint arrows and landing mark alone
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;
    std::string size = "540x1170";
    bool editor = false;
    bool debug = false;
    bool validate = false;
    std::optional<int> level;        // 1-based template to build (stores "Level" as one less)
    int botFrames = 0;               // --screenshot: frames the bot plays before the picture
    std::vector<std::string> poses;  // --screenshot: ITEM/PART:MOVE:TIME
};

}  // namespace tidyfold
