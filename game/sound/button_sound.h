#pragma once
// ButtonSound: the sound of a UI button, beside its Button: each click plays `sound`.
#include <string>

#include "platform/object/behaviour.h"

class ButtonSound : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(ButtonSound)

    ButtonSound() = default;
    ButtonSound(const ButtonSound& other) : platform::Behaviour(other), sound(other.sound), volume(other.volume) {}

    // The name of the sound (GameSoundBank), and how loud it plays (0..1).
    std::string sound = "button";
    float volume = 1;

    // Listens to the Button on the same object.
    void Awake() override;
    void OnDestroy() override;

private:
    int clickListener = 0;
};
