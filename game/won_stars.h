#pragma once
// WonStars: the stars of a won level on the won panel. When the panel is shown it takes the stars
// the play earned (PlayTally, StarRule), keeps them as the level's best if they beat it
// (LevelStars), and counts them in one by one once the panel has scaled in: each star's fill
// pops from nothing to full size with an ease out back, with the "star" sound a little higher
// each time. The slots of the stars not earned stay as soft outlines.
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/runtime/routine.h"
#include "platform/ui/image.h"

class WonStars : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(WonStars)

    static constexpr const char* kCountRoutine = "CountRoutine";

    WonStars() = default;
    WonStars(const WonStars& other) = default;

    // The filled star of each slot, left to right.
    std::vector<platform::Ref<platform::Image>> fills;
    // Seconds after the panel is shown before the first star (the panel's own entrance first).
    float firstDelay = 0.7f;
    // Seconds between two stars, and each star's pop.
    float interval = 0.32f;
    float popSeconds = 0.3f;
    // Each star's sound is this much higher than the one before (a playback-rate factor).
    float pitchStep = 1.2599f;  // a major third

    void OnEnable() override;

    // The stars this showing counts in (1..3), known once the panel is shown.
    int earned() const { return earned_; }
    // The scale of star `index` (0-based) at `seconds` after the panel was shown.
    float ScaleAt(int index, float seconds) const;

private:
    platform::Routine CountRoutine();
    void Pose(float seconds);
    int earned_ = 0;
};
