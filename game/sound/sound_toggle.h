#pragma once
// SoundToggle: the sound on/off control of the playing screen, on an object with a Button. A click
// turns the sound off or on and keeps the choice in the preferences key "Sound"; `icon` shows a
// loudspeaker, crossed out while the sound is off. It follows the store every frame, so that a
// cleared store (the debug menu's data reset) brings the sound back.
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

namespace platform {
class Image;
}

class SoundToggle : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(SoundToggle)

    static constexpr const char* kOnSprite = "shape:speaker";
    static constexpr const char* kOffSprite = "shape:speaker-muted";

    SoundToggle() = default;
    SoundToggle(const SoundToggle& other) : platform::Behaviour(other), icon(other.icon) {}

    platform::Ref<platform::Image> icon;

    // Listens to the Button on the same object and applies the stored choice.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Turns the sound off when it is on, and on when it is off.
    void Toggle();

private:
    void Apply();

    int clickListener = 0;
};
