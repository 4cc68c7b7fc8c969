/*
 * Lets a button flip the stored music choice and draws the icon from it. No copy of the choice is
 * kept here, so a click and a change made elsewhere reach the icon by the same path, ShowState.
 */
#include "game/sound/music_toggle.h"

#include "game/sound/game_sound_bank.h"
#include "game/sound/music_preference.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void MusicToggle::Awake() {
    GameSoundBank::Load();
    // The listener holds a Ref and tests it at each click, so a click does nothing once the toggle
    // is gone or inactive.
    if (auto* button = GetComponent<platform::Button>())
        clickListener = button->onClick.AddListener([self = platform::Ref<MusicToggle>(this)] {
            if (self && self->isActiveAndEnabled()) self->Toggle();
        });
    ShowState();
}

void MusicToggle::Update() { ShowState(); }

void MusicToggle::OnDestroy() {
    if (auto* button = GetComponent<platform::Button>()) button->onClick.RemoveListener(clickListener);
}

void MusicToggle::Toggle() {
    MusicPreference::Set(!MusicPreference::On());
    ShowState();
    platform::Audio::Play(GameSoundBank::kButton);
}

void MusicToggle::ShowState() {
    platform::Image* image = icon.get();
    if (!image) return;
    const char* sprite = MusicPreference::On() ? kOnSprite : kOffSprite;
    // Written only on a difference, since this runs every frame.
    if (image->sprite != sprite) image->sprite = sprite;
}

BOOST_DESCRIBE_STRUCT(MusicToggle, (platform::Behaviour), (icon, Toggle))
TIDYFOLD_REFLECT_CLASS(MusicToggle)
