#pragma once
// Synth: a small kit that makes sounds from code, so that the game ships no sound files.
//
// A sound is a mix of parts laid on a timeline: tones (a sine with some of its second harmonic
// for warmth, an optional glide and vibrato) and filtered noise (a band of it, for fabric and
// leaves), each under an envelope: a gentle attack (a raised cosine), then an exponential decay,
// and a short fade at the part's end so that nothing clicks. Build scales the mix to a peak and
// turns it into 16-bit samples.
#include <cstdint>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace platform::synth {

constexpr int kSampleRate = 22050;

struct Envelope {
    float attack = 0.005f;  // seconds of rise
    float decay = 0.1f;     // time constant (seconds) of the fall after the attack
};

struct Tone {
    float at = 0;           // start, seconds into the sound
    float seconds = 0.2f;   // length
    float frequency = 440;  // Hz at the start
    float glideTo = 0;      // Hz at the end (an exponential glide); 0: none
    float amplitude = 1;
    Envelope envelope;
    float warmth = 0;        // level of the second harmonic against the fundamental
    float vibratoDepth = 0;  // semitones
    float vibratoRate = 0;   // Hz
};

struct Noise {
    float at = 0;
    float seconds = 0.1f;
    float amplitude = 1;
    Envelope envelope;
    float lowpass = 1500;  // Hz at the start: how bright the noise is
    float lowpassTo = 0;   // Hz at the end (an exponential sweep); 0: none
    float highpass = 0;    // Hz: takes out what lies below; 0: nothing
    float flutter = 0;     // Hz of a soft flutter of the level (a rustle); 0: none
    uint32_t seed = 1;     // the same seed gives the same noise
};

class SoundBuilder {
public:
    explicit SoundBuilder(float seconds, int sampleRate = kSampleRate);

    SoundBuilder& Add(const Tone& tone);
    SoundBuilder& Add(const Noise& noise);

    // The mix scaled so that its loudest sample is `peak` of full scale (0..1).
    SoundClip Build(float peak) const;
    // The same for a sound that repeats: its last `crossfadeSeconds` are blended into its start,
    // so that the seam is smooth; the clip is shorter by that much.
    SoundClip BuildLoop(float peak, float crossfadeSeconds) const;

private:
    // The part's sample range in the mix and its envelope at each sample.
    template <typename Sample>
    void Render(float at, float seconds, float amplitude, const Envelope& envelope, Sample sample);

    int rate_;
    std::vector<float> mix_;
};

// The share (0..1) of the clip's energy that a gentle one-pole high-pass at `hz` lets through:
// how much of a sound lies in the highs (a soft sound keeps it small); 0 for a silent clip.
double EnergyAbove(const SoundClip& clip, double hz);

}  // namespace platform::synth
