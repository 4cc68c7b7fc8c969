#pragma once
// WinCelebration: what a won level looks like, on the won panel's object. When the game manager
// shows the panel, confetti bursts from the wardrobe's places at once, while the panel itself
// waits for the last item to land (landingDelay), then scales in from startScale with an ease
// out back over popSeconds as its dimmed background fades up. The panel's controls work as
// soon as they are seen; the game manager's win itself is untouched.
//
// The title is one of a few won lines, chosen by the level's number so that the same level always
// reads the same. Every groupEvery-th level (10, 20, ...) ends a group: its title is groupLine,
// and the confetti bursts groupBursts times, groupBurstSeconds apart (the game's sounds give it
// the longer chime).
//
// The confetti comes from the toolkit's pooling manager: a few pooled copies of the `confetti`
// effect, each played where a burst starts and given back confetti.lifeTime seconds later.
#include <cstdint>
#include <string>
#include <vector>

#include "kestrix/pooling/particle_data.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class WinCelebration : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(WinCelebration)

    static constexpr const char* kIntroRoutine = "IntroRoutine";

    WinCelebration() = default;
    WinCelebration(const WinCelebration& other) = default;

    // What scales in (the card with its title and controls), about its own pivot.
    platform::Ref<platform::SceneObject> content;
    // The dimmed background, faded from clear to its colour in the scene.
    platform::Ref<platform::Image> dim;
    float landingDelay = 0.3f;
    float popSeconds = 0.35f;
    float startScale = 0.8f;
    // The burst's template (an inactive object of the scene) and how long a copy plays.
    Kestrix::ParticleData confetti;
    // Where the bursts start: one burst at each.
    std::vector<platform::Ref<platform::Transform>> confettiOrigins;
    // The panel's title and the lines it shows.
    platform::Ref<platform::Text> title;
    std::vector<std::string> lines;
    std::string groupLine;
    int groupEvery = 10;
    int groupBursts = 3;
    float groupBurstSeconds = 0.4f;

    void Awake() override;
    void OnEnable() override;

    // The panel's scale at `seconds` after the win: hidden (0) while the item lands, then
    // startScale eased out back to 1.
    float ScaleAt(float seconds) const;
    // The dimmed background's share of its colour's alpha at `seconds` after the win.
    float DimAt(float seconds) const;
    // Level `level` (1-based) ends a group of levels.
    bool EndsGroup(int64_t level) const;
    // The title shown for level `level` (1-based); empty when there are no lines.
    std::string LineFor(int64_t level) const;

private:
    platform::Routine IntroRoutine(int bursts);
    void BurstConfetti();
    void Pose(float seconds);
    float dimAlpha_ = 0;
};
