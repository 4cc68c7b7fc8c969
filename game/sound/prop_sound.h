#pragma once
// PropSound: the sound of a tap-animated prop, beside its InteractiveElement: each press on the
// prop's collider plays `sound`, a little higher or lower from one tap to the next so that
// repeated taps do not sound mechanical.
#include <string>

#include "platform/object/behaviour.h"

class PropSound : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(PropSound)

    PropSound() = default;
    PropSound(const PropSound& other) = default;

    // The name of the sound (GameSoundBank), and how loud it plays (0..1).
    std::string sound;
    float volume = 1;

    void Awake() override;
    void OnPointerPress() override;

private:
    int taps = 0;
};
