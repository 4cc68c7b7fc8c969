/*
 * Plays the prop's sound on each press, stepping through a short fixed table of pitches.
 */
#include "game/sound/prop_sound.h"

#include <array>

#include "game/sound/game_sound_bank.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"

namespace {

// The pitch of successive taps, in turn.
constexpr std::array<float, 4> kTapPitches{1.0f, 1.06f, 0.95f, 1.03f};

}  // namespace

void PropSound::Awake() { GameSoundBank::Load(); }

void PropSound::OnPointerPress() {
    platform::Audio::Play(sound, volume, kTapPitches[static_cast<size_t>(taps) % kTapPitches.size()]);
    // Wrapping keeps the counter in 0..3, so it cannot overflow; the fifth tap has the first one's
    // pitch again.
    taps = (taps + 1) % static_cast<int>(kTapPitches.size());
}

BOOST_DESCRIBE_STRUCT(PropSound, (platform::Behaviour), (sound, volume))
TIDYFOLD_REFLECT_CLASS(PropSound)
