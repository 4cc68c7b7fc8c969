// The 3D scene's resolution under the browser's pacing: game frames at 60 per second gathered
// from animation frames at the display's rate, each frame's work and fill time deciding which
// animation frame the next one can run at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/resolution_scaler.h"

using platform::FrameTiming;
using platform::ResolutionScaler;

namespace {

constexpr double kGamePeriodMs = 1000.0 / 60;

// What one game frame costs at a scale: work on the main thread, and the time its pixels take
// to fill (which grows with their number and holds the next animation frame back as well).
struct FrameCost {
    double workMs = 2;
    double fillMs = 0;  // at full resolution
};

// The page as the web backend runs it: animation frames on the display's grid, a game frame
// when a period's worth of time has gathered (a frame up to 1 ms early counts), the scaler fed
// each drawn frame's gap, the pace (the longer of the game's period and the display's interval)
// and the frame's work.
class PacedPage {
public:
    explicit PacedPage(double displayHz) : refreshMs_(1000.0 / displayHz) {}

    // Runs game frames for `ms` of page time, each costing what `cost` says at the current scale.
    void Run(double ms, const std::function<FrameCost(double atMs)>& cost) {
        const double until = now_ + ms;
        while (now_ < until) {
            const FrameCost c = cost(now_);
            const float scale = scaler_.scale();
            const double busyMs = c.workMs + c.fillMs * scale * scale;
            if (lastGameFrameMs_ >= 0) {
                const FrameTiming timing{now_ - lastGameFrameMs_, std::max(kGamePeriodMs, refreshMs_), c.workMs};
                if (scaler_.Update(timing) != scale) ++changes_;
            }
            lastGameFrameMs_ = now_;
            lowest_ = std::min(lowest_, scaler_.scale());
            NextGameFrame(now_ + busyMs);
        }
    }

    float scale() const { return scaler_.scale(); }
    float lowest() const { return lowest_; }
    int changes() const { return changes_; }
    void ResetCounts() {
        lowest_ = scaler_.scale();
        changes_ = 0;
    }

private:
    // The first animation frame after the page is free again that runs a game frame.
    void NextGameFrame(double freeAtMs) {
        for (;;) {
            double next = (std::floor(now_ / refreshMs_ + 1e-9) + 1) * refreshMs_;
            if (next < freeAtMs) next = std::ceil(freeAtMs / refreshMs_ - 1e-9) * refreshMs_;
            gatheredMs_ = std::min(gatheredMs_ + (next - lastAnimationFrameMs_), 2 * kGamePeriodMs);
            lastAnimationFrameMs_ = now_ = next;
            if (gatheredMs_ >= kGamePeriodMs - 1) {
                gatheredMs_ = std::max(0.0, gatheredMs_ - kGamePeriodMs);
                return;
            }
        }
    }

    double refreshMs_;
    double now_ = 0, lastAnimationFrameMs_ = 0, gatheredMs_ = 0, lastGameFrameMs_ = -1;
    ResolutionScaler scaler_;
    float lowest_ = 1;
    int changes_ = 0;
};

const double kDisplayRates[] = {60, 120, 144};

TEST(ResolutionScaler, HoldsFullResolutionWhileFramesKeepPaceAtEachDisplayRate) {
    for (double hz : kDisplayRates) {
        SCOPED_TRACE(hz);
        PacedPage page(hz);
        page.Run(10000, [](double) { return FrameCost{4, 4}; });
        EXPECT_EQ(page.lowest(), 1.0f);
    }
}

TEST(ResolutionScaler, ComesBackToFullResolutionWithinTwoSecondsOfASlowSpellAtEachDisplayRate) {
    struct Spell {
        const char* what;
        FrameCost slow;
    };
    const Spell spells[] = {
        {"slow work", {40, 2}},  // a hitch on the main thread: no scale helps
        {"slow fill", {2, 60}},  // pixels too many to fill in a frame, even at half of them
        {"slow work and fill", {12, 30}},
    };
    for (double hz : kDisplayRates) {
        for (const Spell& spell : spells) {
            SCOPED_TRACE(std::to_string(hz) + " Hz, " + spell.what);
            PacedPage page(hz);
            page.Run(1000, [](double) { return FrameCost{}; });
            page.Run(3000, [&](double) { return spell.slow; });
            EXPECT_LE(page.lowest(), 0.6f) << "the scale steps down while frames are late";
            page.Run(2000, [](double) { return FrameCost{3, 3}; });
            EXPECT_EQ(page.scale(), 1.0f);
        }
    }
}

TEST(ResolutionScaler, AFillAtTheEdgeOfTheBudgetSettlesRatherThanSharpeningAndBlurringByTurns) {
    for (double hz : kDisplayRates) {
        SCOPED_TRACE(hz);
        PacedPage page(hz);
        // Full resolution takes 24 ms to fill; about 0.8 of it fits in a frame.
        page.Run(3000, [](double) { return FrameCost{2, 22}; });
        page.ResetCounts();
        page.Run(20000, [](double) { return FrameCost{2, 22}; });
        EXPECT_GE(page.lowest(), 0.5f);
        EXPECT_LE(page.changes(), 34) << "each try at a scale too far costs a step back: one every 1.2 s at most";
    }
}

TEST(ResolutionScaler, AFrameThatFillsInTimeButWorksNearTheWholePeriodDoesNotStepUp) {
    // 14 ms of work in a 16.7 ms period: frames keep pace, but a sharper picture would not.
    PacedPage page(60);
    page.Run(3000, [](double) { return FrameCost{2, 60}; });
    ASSERT_LT(page.scale(), 1.0f);
    const float low = page.scale();
    page.Run(3000, [](double) { return FrameCost{14, 0}; });
    EXPECT_EQ(page.scale(), low);
}

}  // namespace
