#pragma once
// MusicToggle: the music on/off control of the playing screen, beside the sound's, on an object
// with a Button. A click turns the music off or on and keeps the choice in the preferences key
// "Music" (MusicPlayer follows it); `icon` shows two notes, crossed out while the music is off.
// The effects go on either way. It follows the store every frame, so that a cleared store (the
// debug menu's data reset) brings the music back.
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

namespace platform {
class Image;
}

class MusicToggle : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(MusicToggle)

    static constexpr const char* kOnSprite = "shape:notes";
    static constexpr const char* kOffSprite = "shape:notes-muted";

    MusicToggle() = default;
    MusicToggle(const MusicToggle& other) : platform::Behaviour(other), icon(other.icon) {}

    platform::Ref<platform::Image> icon;

    // Listens to the Button on the same object and shows the stored choice.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Turns the music off when it is on, and on when it is off.
    void Toggle();

private:
    void ShowState();

    int clickListener = 0;
};
