#pragma once
// The autoplay bot: plays levels of the loaded game through the pointer alone, as a player would.
//
// It looks at the scene the way a player looks at the screen (where the items, the desk, the
// lit places and the fold parts are, through the main camera) and moves the pointer only:
// a tap on the start panel; for each item a press on it, a drag onto the desk, one swipe per
// step of the shortest way through each fold part's move table to its correct move (scrubbed
// far enough that the move completes), a press on the folded item and a drag onto the lit place;
// then a tap on the won panel's control, which builds the next level.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tidyfold {

// One level as the bot played it.
struct AutoplayLevel {
    int64_t level = 0;      // the level number ("Level" + 1, as the game shows it)
    int templateIndex = 0;  // 1-based position of the template among the manager's levels
    std::string templateName;
    int frames = 0;  // from the starting tap's frame to the win
    int swipes = 0;
    int items = 0;  // the items lying in the room at the start
    int moves = 0;  // the rows of all their parts' move tables: forward, back and wrong
    bool won = false;
};

// "level 5: template 1 (Level 1), 2 items, 9 moves, 412 frames, 5 swipes, won" or "..., not won
// within 6000 frames (3 swipes)".
std::string FormatLevelLine(const AutoplayLevel& level, int frameLimit);

class AutoplayBot {
public:
    static constexpr int kDefaultFrameLimit = 6000;

    // Plays `levels` levels in a row; each must be won within `frameLimit` frames of its start.
    explicit AutoplayBot(int levels, int frameLimit = kDefaultFrameLimit);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Decides the pointer for the coming frame and sets it; call before each frame.
    void BeforeFrame();

    // Every level played, or one failed.
    bool done() const;
    bool failed() const;
    // Why it failed, when it did.
    const std::string& failure() const;
    const std::vector<AutoplayLevel>& levels() const;
    int frameLimit() const;

    // Called once per level, when it is won or has failed.
    std::function<void(const AutoplayLevel&)> onLevelEnd;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Plays `levels` levels of the loaded first scene headless, printing one line per level.
// `frameCap` limits the frames of the whole run. Returns the exit status: 0 when every level was
// won.
int RunAutoplay(int levels, std::optional<int> frameCap = std::nullopt);

}  // namespace tidyfold
