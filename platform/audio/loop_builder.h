#pragma once
// LoopBuilder: music made from code, as a clip that repeats without a seam.
//
// A loop is a fixed number of samples; notes are laid on it at their times, and whatever of a
// note rings on past the loop's end is laid over its start, as it would sound when the loop plays
// again. The clip is then exactly one period of a repeating piece: its last sample leads into its
// first as any two neighbours do, so no crossfade is needed and nothing clicks at the seam.
//
// A note is one or two sines (a pair detuned a few cents either way for a soft chorus, the pad's
// shimmer) with some of their second harmonic for warmth, under an envelope: a raised-cosine
// attack, then either a hold (a pad) or an exponential decay (a plucked tone), and a raised-cosine
// release that ends the note in silence. The oscillators turn a phasor rather than call sin for
// each sample, so that a minute of music is made in milliseconds.
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/audio/synth.h"

namespace platform::synth {

struct Note {
    float at = 0;           // start, seconds into the loop (past its end: wraps to the start)
    float seconds = 1;      // length, the release included
    float frequency = 440;  // Hz
    float amplitude = 1;
    float attack = 0.01f;  // seconds of rise
    float decay = 0;       // time constant (seconds) of the fall after the attack; 0: held
    float release = 0.1f;  // seconds of the fall to silence at the note's end
    float warmth = 0;      // level of the second harmonic against the fundamental
    float detune = 0;      // cents: two sines this far above and below the pitch; 0: one sine
};

class LoopBuilder {
public:
    // A loop of `samples` samples (at least 1).
    explicit LoopBuilder(int samples, int sampleRate = kSampleRate);

    LoopBuilder& Add(const Note& note);

    float seconds() const;
    // The loop scaled so that its RMS is `rms` of full scale (0..1); a silent loop stays silent.
    // The peak follows from the music (a sparse, soft mix sits about 10 dB above its RMS); samples
    // beyond full scale are held at it.
    SoundClip Build(float rms) const;

private:
    int rate_;
    std::vector<float> mix_;
};

}  // namespace platform::synth
