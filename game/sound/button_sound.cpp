/*
 * Ties a sound to the Button on the same object: Awake loads the sound bank and subscribes to
 * clicks, and OnDestroy unsubscribes with the stored listener id.
 */
#include "game/sound/button_sound.h"

#include "game/sound/game_sound_bank.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/ui/button.h"

void ButtonSound::Awake() {
    GameSoundBank::Load();
    if (auto* button = GetComponent<platform::Button>())
        clickListener = button->onClick.AddListener([self = platform::Ref<ButtonSound>(this)] {
            // A disabled or inactive ButtonSound stays subscribed but plays nothing.
            if (self && self->isActiveAndEnabled()) platform::Audio::Play(self->sound, self->volume);
        });
}

void ButtonSound::OnDestroy() {
    if (auto* button = GetComponent<platform::Button>()) button->onClick.RemoveListener(clickListener);
}

BOOST_DESCRIBE_STRUCT(ButtonSound, (platform::Behaviour), (sound, volume))
TIDYFOLD_REFLECT_CLASS(ButtonSound)
