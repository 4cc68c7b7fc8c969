/*
 * Smooths the unscaled frame time on each update and writes it, with its reciprocal as the frame
 * rate, into the label.
 */
#include "kestrix/diagnostics/fps_counter.h"

#include "platform/object/reflect.h"
#include "platform/runtime/culture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace Kestrix {

FPSCounter::FPSCounter(const FPSCounter& other)
    : platform::Behaviour(other), fpsText(other.fpsText), levelNameText(other.levelNameText) {}

void FPSCounter::Start() {
    if (!fpsText) platform::Log::Error("FPSCounter: fpsText is not set!!");
}

void FPSCounter::Update() {
    // Moves a tenth of the way to the newest frame time. The average starts at 0, so a steady 20
    // ms shows as 2 ms, then 3.8 ms, and climbs towards 20.
    deltaTime += (platform::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    UpdateVisuals();
}

platform::Color FPSCounter::ColorFor(float frameRate) {
    if (frameRate < 25) return RedColor;  // false for NaN: a rate that is not a number is green
    if (frameRate < 35) return OrangeColor;
    return GreenColor;
}

void FPSCounter::UpdateVisuals() {
    if (!fpsText) return;
    // A smoothed time of 0.0166 s gives about 60.2, shown as "60"; a time of 0 gives infinity,
    // which ColorFor turns green.
    const float frameRate = 1.0f / deltaTime;
    const auto& culture = platform::Culture::Current();
    fpsText->color = ColorFor(frameRate);
    fpsText->text = "MS: " + culture.FormatFixed(deltaTime * 1000.0f, 1) + "\nFPS:  " + culture.FormatFixed(frameRate, 0);
}

void FPSCounter::UpdateLevelText(const std::string& levelName) {
    if (levelNameText) levelNameText->text = levelName;
}

}  // namespace Kestrix

TIDYFOLD_REFLECT_CLASS(Kestrix::FPSCounter)
