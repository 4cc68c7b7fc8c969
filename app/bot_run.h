#pragma once
// What both bots keep while they play, and their step before each frame: the levels asked for
// and those played, a level's frame limit, the pointer they hold, and how the run ended.
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/bot_script.h"
#include "platform/math/vec2.h"

namespace tidyfold {

struct BotRun {
    // `onLevelEnd` is the bot's own callback, which outlives the run.
    BotRun(int levelCount, int limit, const std::function<void(const AutoplayLevel&)>& onLevelEnd)
        : levelsToPlay(levelCount), frameLimit(limit), onLevelEnd_(onLevelEnd) {}

    int levelsToPlay;
    int frameLimit;
    std::vector<AutoplayLevel> played;
    std::string failure;
    bool failed = false;
    bool done = false;
    ScriptRunner runner;
    bool held = false;
    platform::Vec2 pointer;
    bool inLevel = false;
    int levelStartFrame = 0;
    AutoplayLevel current;

    // Steps the script (a level past its frame limit, or a script that throws, ends the run as a
    // failure), then sets the pointer.
    void BeforeFrame();
    // Ends the run as a failure; a level under way is recorded as not won.
    void Fail(const std::string& why);
    // Records the level under way as played and tells the bot's callback.
    void EndLevel();

private:
    const std::function<void(const AutoplayLevel&)>& onLevelEnd_;
};

}  // namespace tidyfold
