/*
 * Turns pose texts into FoldPose values and applies them to the running scene. ScreenshotPoser
 * first lets an AutoplayBot play its frames, then on each later frame looks the named parts up
 * afresh and sets their animators to the chosen time. A name that finds nothing is remembered for
 * missedAPose.
 */
#include "app/screenshot_pose.h"

#include <memory>

#include "app/autoplay.h"
#include "game/foldable_part.h"
#include "game/item.h"
#include "platform/animation/animator.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene.h"

namespace tidyfold {

std::optional<FoldPose> ParseFoldPose(const std::string& text, std::string* why) {
    const auto slash = text.find('/');
    // The search starts at the slash, so an item name may hold a colon. The time follows the last
    // colon, so a move name may hold one too: "A/B:C:D:0.5" gives part "B" and move "C:D".
    const auto colon = text.find(':', slash == std::string::npos ? 0 : slash);
    const auto last = text.rfind(':');
    if (slash == std::string::npos || colon == std::string::npos || last == colon) {
        if (why) *why = "expected ITEM/PART:MOVE:TIME, found '" + text + "'";
        return std::nullopt;
    }
    FoldPose pose{text.substr(0, slash), text.substr(slash + 1, colon - slash - 1),
                  text.substr(colon + 1, last - colon - 1)};
    try {
        size_t used = 0;
        pose.time = std::stof(text.substr(last + 1), &used);
        // Trailing text is refused: "0.5x" uses 3 of its 4 characters. The throw joins stof's own
        // errors in the catch below.
        if (used != text.size() - last - 1 || pose.time < 0 || pose.time > 1) throw std::invalid_argument("range");
    } catch (const std::exception&) {
        if (why) *why = "the time of '" + text + "' is not a number from 0 to 1";
        return std::nullopt;
    }
    return pose;
}

struct ScreenshotPoser::Impl {
    int botFrames;
    std::vector<FoldPose> poses;
    std::unique_ptr<AutoplayBot> bot;
    bool missed = false;
};

ScreenshotPoser::ScreenshotPoser(int botFrames, std::vector<FoldPose> poses)
    : impl_(std::make_unique<Impl>(Impl{botFrames, std::move(poses), nullptr, false})) {
    // Without bot frames the pointer stays null, and posing starts at frame 0.
    if (botFrames > 0) impl_->bot = std::make_unique<AutoplayBot>(1000, botFrames + 1);
}

ScreenshotPoser::~ScreenshotPoser() = default;

bool ScreenshotPoser::missedAPose() const { return impl_->missed; }

int ScreenshotPoser::framesNeeded() const { return impl_->botFrames + (impl_->poses.empty() ? 1 : 2); }

// With 30 bot frames, frames 0 to 29 belong to the bot and posing starts at 30. Poses are applied
// again on every frame from there, in order, so the last one given for a part wins.
void ScreenshotPoser::BeforeFrame(int frame) {
    if (impl_->bot && frame < impl_->botFrames && !impl_->bot->done()) impl_->bot->BeforeFrame();
    if (frame < impl_->botFrames) return;
    for (const FoldPose& pose : impl_->poses) {
        FoldablePart* found = nullptr;
        for (Item* item : platform::FindObjectsOfType<Item>()) {
            if (item->GetName() != pose.item) continue;
            for (FoldablePart* part : item->GetComponentsInChildren<FoldablePart>())
                if (part->GetName() == pose.part) found = part;
        }
        auto* animator = found ? found->GetComponent<platform::Animator>() : nullptr;
        if (!animator) {
            // The lookup fails anew each frame, but is logged and recorded only on the first
            // posing frame, so the caller must not skip that one.
            if (frame == impl_->botFrames) {
                platform::Log::Error("--pose: no fold part '" + pose.part + "' on an item '" + pose.item + "'");
                impl_->missed = true;
            }
            continue;
        }
        if (!animator->HasState(0, platform::Animator::StringToHash(pose.state))) {
            if (frame == impl_->botFrames) {
                platform::Log::Error("--pose: the fold part '" + pose.item + "/" + pose.part + "' has no move '" +
                                     pose.state + "'");
                impl_->missed = true;
            }
            continue;
        }
        animator->Play(pose.state, 0, pose.time);
    }
}

}  // namespace tidyfold
