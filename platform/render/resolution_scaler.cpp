#include "platform/render/resolution_scaler.h"

#include <algorithm>

namespace platform {
namespace {
constexpr double kSmoothing = 0.15;    // weight of the newest frame in the running average
constexpr double kOverBudget = 1.2;    // step down above this many budgets a frame
constexpr double kUnderBudget = 0.7;   // step up below this many
constexpr int kFramesBeforeDown = 12;  // a new scale shows its effect before the next step
constexpr int kFramesBeforeUp = 90;    // and rises only after a longer good spell
constexpr float kStepDown = 0.8f, kStepUp = 1.15f;
}  // namespace

float ResolutionScaler::Update(double frameMs, double budgetMs) {
    average_ = average_ <= 0 ? frameMs : average_ + (frameMs - average_) * kSmoothing;
    ++sinceChange_;
    float next = scale_;
    if (average_ > budgetMs * kOverBudget && sinceChange_ >= kFramesBeforeDown)
        next = std::max(minimum_, scale_ * kStepDown);
    else if (average_ < budgetMs * kUnderBudget && sinceChange_ >= kFramesBeforeUp) next = std::min(1.0f, scale_ * kStepUp);
    if (next != scale_) {
        scale_ = next;
        sinceChange_ = 0;
    }
    return scale_;
}

}  // namespace platform
