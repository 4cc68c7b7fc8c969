/*
 * Keeps no copy of the choice: Toggle writes it to the store, and Apply reads it back to set the
 * mute and the icon. Awake, Update and Toggle all go through Apply, so the three cannot drift
 * apart for longer than a frame.
 */
#include "game/sound/sound_toggle.h"

#include "game/sound/game_sound_bank.h"
#include "game/sound/sound_preference.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void SoundToggle::Awake() {
    GameSoundBank::Load();
    if (auto* button = GetComponent<platform::Button>())
        clickListener = button->onClick.AddListener([self = platform::Ref<SoundToggle>(this)] {
            // The listener belongs to the button, so it checks that this component still exists
            // and is enabled before acting.
            if (self && self->isActiveAndEnabled()) self->Toggle();
        });
    Apply();
}

void SoundToggle::Update() { Apply(); }

void SoundToggle::OnDestroy() {
    if (auto* button = GetComponent<platform::Button>()) button->onClick.RemoveListener(clickListener);
}

void SoundToggle::Toggle() {
    SoundPreference::Set(!SoundPreference::On());
    // Must come before the button sound, which would otherwise start while still muted.
    Apply();
    platform::Audio::Play(GameSoundBank::kButton);  // heard only when the sound has just come on
}

void SoundToggle::Apply() {
    const bool on = SoundPreference::On();
    platform::Audio::SetMuted(!on);
    if (platform::Image* image = icon.get()) {
        const char* sprite = on ? kOnSprite : kOffSprite;
        // Apply runs every frame, so the sprite is assigned only when it differs.
        if (image->sprite != sprite) image->sprite = sprite;
    }
}

BOOST_DESCRIBE_STRUCT(SoundToggle, (platform::Behaviour), (icon, Toggle))
TIDYFOLD_REFLECT_CLASS(SoundToggle)
