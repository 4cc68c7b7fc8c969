#include "platform/render/resolution_scaler.h"

#include <algorithm>

namespace platform {
namespace {
constexpr double kSmoothing = 0.15;  // weight of the newest frame in the running averages
constexpr double kLate = 1.25;       // step down while frames average this many paces apart
// Frames keep pace below this many paces apart: a pace that is not a whole number of display
// frames (60 from 144 Hz) alternates shorter and longer gaps around 1.
constexpr double kKeepsPace = 1.1;
constexpr double kSpareWork = 0.7;         // and have work to spare below this share of the pace
constexpr double kSettleDownMs = 200;      // a new scale shows its effect before the next step down
constexpr double kFirstUpWaitMs = 300;     // from 0.5, four steps up take 1.2 s of good frames
constexpr double kLongestUpWaitMs = 1200;  // after failed tries at a scale
constexpr double kFailedTryMs = 1000;      // a step down this soon after a step up undoes it
constexpr double kHeldMs = 2000;           // a step up that held this long was right
constexpr float kStepDown = 0.8f, kStepUp = 1.2f;
}  // namespace

void ResolutionScaler::Step(float next) {
    if (next == scale_) return;
    const bool up = next > scale_;
    if (!up && lastStepUp_ && sinceChangeMs_ < kFailedTryMs) upWaitMs_ = std::min(upWaitMs_ * 2, kLongestUpWaitMs);
    scale_ = next;
    lastStepUp_ = up;
    sinceChangeMs_ = 0;
    goodMs_ = 0;
}

float ResolutionScaler::Update(const FrameTiming& frame) {
    if (frame.paceMs <= 0 || frame.gapMs <= 0) return scale_;
    const double lateness = frame.gapMs / frame.paceMs, load = frame.workMs / frame.paceMs;
    const bool first = lateness_ <= 0;
    lateness_ = first ? lateness : lateness_ + (lateness - lateness_) * kSmoothing;
    load_ = first ? load : load_ + (load - load_) * kSmoothing;
    sinceChangeMs_ += frame.gapMs;
    if (lastStepUp_ && sinceChangeMs_ >= kHeldMs) upWaitMs_ = kFirstUpWaitMs;

    const bool good = lateness_ < kKeepsPace && load_ < kSpareWork;
    goodMs_ = good ? goodMs_ + frame.gapMs : 0;
    if (lateness_ > kLate && sinceChangeMs_ >= kSettleDownMs) Step(std::max(minimum_, scale_ * kStepDown));
    else if (scale_ < 1 && goodMs_ >= upWaitMs_) Step(std::min(1.0f, scale_ * kStepUp));
    return scale_;
}

}  // namespace platform
