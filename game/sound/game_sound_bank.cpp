#include "game/sound/game_sound_bank.h"

#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/synth.h"

using platform::synth::Envelope;
using platform::synth::Noise;
using platform::synth::SoundBuilder;
using platform::synth::Tone;

namespace {

// Notes (Hz) of the chimes: C major, around the middle of a phone speaker's range.
constexpr float kG3 = 196.0f, kC4 = 261.6f, kG4 = 392.0f, kC5 = 523.3f, kE5 = 659.3f, kG5 = 784.0f, kA5 = 880.0f,
                kC6 = 1046.5f, kE6 = 1318.5f;

// A soft bell-like note: a sine with a little of its octave, a gentle attack and a long tail.
Tone Bell(float at, float hz, float seconds, float amplitude = 1) {
    return {.at = at,
            .seconds = seconds,
            .frequency = hz,
            .amplitude = amplitude,
            .envelope = {.attack = 0.006f, .decay = seconds * 0.35f},
            .warmth = 0.25f};
}

platform::SoundClip Pick() {  // a light lift of cloth: a short rising brush with a soft pop
    return SoundBuilder(0.12f)
        .Add(Noise{.seconds = 0.11f,
                   .envelope = {.attack = 0.025f, .decay = 0.03f},
                   .lowpass = 700,
                   .lowpassTo = 2200,
                   .highpass = 250,
                   .seed = 11})
        .Add(Tone{.at = 0.01f,
                  .seconds = 0.07f,
                  .frequency = 420,
                  .glideTo = 560,
                  .amplitude = 0.35f,
                  .envelope = {.attack = 0.004f, .decay = 0.02f}})
        .Build(0.30f);
}

platform::SoundClip Drop() {  // cloth landing on wood: a muffled thump
    return SoundBuilder(0.16f)
        .Add(Tone{.seconds = 0.15f,
                  .frequency = 170,
                  .glideTo = 110,
                  .envelope = {.attack = 0.004f, .decay = 0.04f},
                  .warmth = 0.3f})
        .Add(Noise{.seconds = 0.09f,
                   .amplitude = 0.8f,
                   .envelope = {.attack = 0.004f, .decay = 0.025f},
                   .lowpass = 900,
                   .lowpassTo = 300,
                   .seed = 23})
        .Build(0.38f);
}

platform::SoundClip Reject() {  // a low, short, muted "uh-uh": two soft notes falling
    return SoundBuilder(0.24f)
        .Add(Tone{.seconds = 0.10f,
                  .frequency = kC4,
                  .glideTo = kC4 * 0.97f,
                  .envelope = {.attack = 0.008f, .decay = 0.05f},
                  .warmth = 0.4f})
        .Add(Tone{.at = 0.11f,
                  .seconds = 0.13f,
                  .frequency = kG3,
                  .glideTo = kG3 * 0.96f,
                  .envelope = {.attack = 0.008f, .decay = 0.06f},
                  .warmth = 0.4f})
        .Build(0.30f);
}

platform::SoundClip Refuse() {  // a swipe no fold takes: one low, muted, short note
    return SoundBuilder(0.11f)
        .Add(Tone{.seconds = 0.10f,
                  .frequency = kG3,
                  .glideTo = kG3 * 0.94f,
                  .envelope = {.attack = 0.01f, .decay = 0.04f},
                  .warmth = 0.5f})
        .Build(0.24f);
}

platform::SoundClip WrongFold() {  // folded the wrong way: a soft low note, then a lower one
    return SoundBuilder(0.30f)
        .Add(Tone{.seconds = 0.12f, .frequency = kG3, .envelope = {.attack = 0.01f, .decay = 0.05f}, .warmth = 0.45f})
        .Add(Tone{.at = 0.13f,
                  .seconds = 0.16f,
                  .frequency = kG3 * 0.84f,
                  .glideTo = kG3 * 0.8f,
                  .envelope = {.attack = 0.01f, .decay = 0.07f},
                  .warmth = 0.45f})
        .Build(0.28f);
}

platform::SoundClip Fold() {  // the steady swish of fabric in motion, made to repeat seamlessly
    return SoundBuilder(0.75f)
        .Add(Noise{.seconds = 0.75f,
                   .envelope = {.attack = 0, .decay = 1000},
                   .lowpass = 1800,
                   .highpass = 350,
                   .flutter = 5.5f,
                   .seed = 37})
        .BuildLoop(0.40f, 0.15f);
}

platform::SoundClip Snap() {  // a part settling: a soft, round tap
    return SoundBuilder(0.09f)
        .Add(Tone{.seconds = 0.08f,
                  .frequency = 620,
                  .glideTo = 480,
                  .envelope = {.attack = 0.004f, .decay = 0.018f},
                  .warmth = 0.2f})
        .Add(Noise{.seconds = 0.03f,
                   .amplitude = 0.5f,
                   .envelope = {.attack = 0.004f, .decay = 0.008f},
                   .lowpass = 2500,
                   .seed = 41})
        .Build(0.30f);
}

platform::SoundClip Placeable() {  // folded: two soft notes rising
    return SoundBuilder(0.42f).Add(Bell(0, kE5, 0.22f)).Add(Bell(0.10f, kA5, 0.32f)).Build(0.30f);
}

platform::SoundClip Store() {  // into the wardrobe: a woody knock with a low body
    return SoundBuilder(0.18f)
        .Add(Tone{.seconds = 0.16f,
                  .frequency = kG3,
                  .glideTo = 180,
                  .envelope = {.attack = 0.004f, .decay = 0.05f},
                  .warmth = 0.5f})
        .Add(Tone{.seconds = 0.06f, .frequency = 740, .amplitude = 0.35f, .envelope = {.attack = 0.004f, .decay = 0.012f}})
        .Add(Noise{.seconds = 0.05f,
                   .amplitude = 0.5f,
                   .envelope = {.attack = 0.004f, .decay = 0.012f},
                   .lowpass = 1200,
                   .seed = 53})
        .Build(0.36f);
}

platform::SoundClip Win() {  // a short three-note arpeggio up, the last note held a little
    return SoundBuilder(0.75f)
        .Add(Bell(0, kC5, 0.25f))
        .Add(Bell(0.11f, kE5, 0.25f))
        .Add(Bell(0.22f, kG5, 0.52f))
        .Add(Bell(0.22f, kC4, 0.45f, 0.35f))  // a soft low root under the last note
        .Build(0.34f);
}

platform::SoundClip GroupWin() {  // ten levels done: the arpeggio climbs on to the octave and rings longer
    return SoundBuilder(1.45f)
        .Add(Bell(0, kC5, 0.25f))
        .Add(Bell(0.11f, kE5, 0.25f))
        .Add(Bell(0.22f, kG5, 0.28f))
        .Add(Bell(0.34f, kC6, 0.95f, 0.8f))
        .Add(Bell(0.34f, kE5, 0.95f, 0.45f))
        .Add(Bell(0.34f, kC4, 1.0f, 0.35f))  // a soft low root under the held chord
        .Build(0.34f);
}

platform::SoundClip Star() {  // a star counted in: a small pop, then a short tone rising into its note
    return SoundBuilder(0.24f)
        .Add(Noise{.seconds = 0.035f,
                   .amplitude = 0.6f,
                   .envelope = {.attack = 0.003f, .decay = 0.010f},
                   .lowpass = 1800,
                   .highpass = 250,
                   .seed = 71})
        .Add(Tone{.at = 0.012f,
                  .seconds = 0.21f,
                  .frequency = kC5,
                  .glideTo = kG5,
                  .envelope = {.attack = 0.008f, .decay = 0.07f},
                  .warmth = 0.25f})
        .Build(0.30f);
}

platform::SoundClip Retry() {  // on to the next: a gentle upward sweep into a note
    return SoundBuilder(0.26f)
        .Add(Noise{.seconds = 0.16f,
                   .amplitude = 0.5f,
                   .envelope = {.attack = 0.05f, .decay = 0.05f},
                   .lowpass = 600,
                   .lowpassTo = 2400,
                   .highpass = 300,
                   .seed = 67})
        .Add(Bell(0.08f, kG4, 0.18f))
        .Build(0.28f);
}

platform::SoundClip Lamp() {  // the lamp's metal: a soft ting with a wobble
    return SoundBuilder(0.40f)
        .Add(Tone{.seconds = 0.40f,
                  .frequency = 1046,
                  .amplitude = 0.8f,
                  .envelope = {.attack = 0.004f, .decay = 0.12f},
                  .warmth = 0.1f,
                  .vibratoDepth = 0.25f,
                  .vibratoRate = 7})
        .Add(Tone{.seconds = 0.25f, .frequency = 1568, .amplitude = 0.25f, .envelope = {.attack = 0.004f, .decay = 0.06f}})
        .Build(0.22f);
}

platform::SoundClip Plant() {  // leaves: a quick fluttering rustle
    return SoundBuilder(0.28f)
        .Add(Noise{.seconds = 0.27f,
                   .envelope = {.attack = 0.02f, .decay = 0.09f},
                   .lowpass = 3200,
                   .lowpassTo = 1600,
                   .highpass = 700,
                   .flutter = 14,
                   .seed = 71})
        .Build(0.26f);
}

platform::SoundClip Button() {  // a UI button: a small soft click
    return SoundBuilder(0.05f)
        .Add(Tone{.seconds = 0.045f, .frequency = 880, .glideTo = 760, .envelope = {.attack = 0.004f, .decay = 0.010f}})
        .Add(Noise{.seconds = 0.015f,
                   .amplitude = 0.4f,
                   .envelope = {.attack = 0.004f, .decay = 0.004f},
                   .lowpass = 3000,
                   .seed = 79})
        .Build(0.22f);
}

platform::SoundClip Unlock() {  // a reward appearing: three quick bell notes up, the top one left ringing
    return SoundBuilder(0.62f)
        .Add(Bell(0, kG5, 0.18f, 0.8f))
        .Add(Bell(0.07f, kC6, 0.18f, 0.8f))
        .Add(Bell(0.14f, kE6, 0.46f))
        .Add(Bell(0.14f, kC5, 0.40f, 0.3f))  // a soft body under the top note
        .Build(0.30f);
}

}  // namespace

void GameSoundBank::Load() {
    using Make = platform::SoundClip (*)();
    struct Recipe {
        std::string_view name;
        Make make;
    };
    static constexpr Recipe kRecipes[] = {
        {kPick, Pick},         {kDrop, Drop},     {kReject, Reject},       {kRefuse, Refuse}, {kWrongFold, WrongFold},
        {kFold, Fold},         {kSnap, Snap},     {kPlaceable, Placeable}, {kStore, Store},   {kWin, Win},
        {kGroupWin, GroupWin}, {kStar, Star},     {kRetry, Retry},         {kLamp, Lamp},     {kPlant, Plant},
        {kButton, Button},     {kUnlock, Unlock},
    };
    for (const Recipe& recipe : kRecipes) platform::Audio::AddSoundLater(std::string(recipe.name), recipe.make);
}
