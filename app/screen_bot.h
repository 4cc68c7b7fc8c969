#pragma once
// The screen bot: plays levels of the loaded game from what the screen shows, through the pointer
// alone. It never reads a move table: it folds by following the hint arrows the game draws (the
// part an arrow lies on and the way it points) and lets go of an item only where the landing
// mark shows (a place glowing under the drop point). Items, lit places and buttons it finds
// where a player sees them, through the main camera.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"

namespace tidyfold {

// "level 5: template 5 (Level 5), 2 items, 2210 frames, 5 swipes, won" or "..., not won within
// 30000 frames (3 swipes)".
std::string FormatScreenLevelLine(const AutoplayLevel& level, int frameLimit);

class ScreenBot {
public:
    // Waiting for the hint that comes after a pause makes a level far longer than the table bot's.
    static constexpr int kDefaultFrameLimit = 30000;

    explicit ScreenBot(int levels, int frameLimit = kDefaultFrameLimit);
    ~ScreenBot();
    ScreenBot(const ScreenBot&) = delete;
    ScreenBot& operator=(const ScreenBot&) = delete;

    // Decides the pointer for the coming frame and sets it; call before each frame.
    void BeforeFrame();
    bool done() const;
    bool failed() const;
    const std::string& failure() const;
    const std::vector<AutoplayLevel>& levels() const;
    int frameLimit() const;

    std::function<void(const AutoplayLevel&)> onLevelEnd;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Plays `levels` levels headless with the screen bot, one line per level. Returns the exit status.
int RunScreenAutoplay(int levels, std::optional<int> frameCap = std::nullopt);

}  // namespace tidyfold
