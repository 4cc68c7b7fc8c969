#pragma once
// WinCelebration: what a won level looks like, on the won panel's object. When the game manager
// shows the panel, confetti bursts from the wardrobe's places at once, while the panel itself
// waits for the last item to land (landingDelay), then scales in from startScale with an ease
// out back over popSeconds as its dimmed background fades up. The panel's controls work as
// soon as they are seen; the game manager's win itself is untouched.
//
// The confetti comes from the toolkit's pooling manager: a few pooled copies of the `confetti`
// effect, each played where a burst starts and given back confetti.lifeTime seconds later.
#include <vector>

#include "kestrix/pooling/particle_data.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/routine.h"
#include "platform/ui/image.h"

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

    void Awake() override;
    void OnEnable() override;

    // The panel's scale at `seconds` after the win: hidden (0) while the item lands, then
    // startScale eased out back to 1.
    float ScaleAt(float seconds) const;
    // The dimmed background's share of its colour's alpha at `seconds` after the win.
    float DimAt(float seconds) const;

private:
    platform::Routine IntroRoutine();
    void BurstConfetti();
    void Pose(float seconds);
    float dimAlpha_ = 0;
};
