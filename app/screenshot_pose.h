#pragma once
// Posing the game for a screenshot: the bot plays for a number of frames, then named fold
// parts are put at a chosen point of one of their moves, as a finger scrubbing it would leave
// them ("Shirt/Left Sleeve:LeftSleeveIn:0.5": the item, its part, the move, the normalized time).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tidyfold {

struct FoldPose {
    std::string item, part, state;
    float time = 0;
};

// The pose, or nothing with the reason in `why`.
std::optional<FoldPose> ParseFoldPose(const std::string& text, std::string* why);

class ScreenshotPoser {
public:
    ScreenshotPoser(int botFrames, std::vector<FoldPose> poses);
    ~ScreenshotPoser();
    ScreenshotPoser(const ScreenshotPoser&) = delete;
    ScreenshotPoser& operator=(const ScreenshotPoser&) = delete;

    // The frames the picture needs at least: the bot's, then two to settle the poses.
    int framesNeeded() const;
    // Before each frame: the bot's pointer while it plays, then the poses (an error logged when
    // a name finds nothing).
    void BeforeFrame(int frame);
    // True once a pose named an item, part or move that the scene does not have: the picture
    // would not show what was asked for.
    bool missedAPose() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tidyfold
