/*
 * Builds a sound by adding parts into one buffer of floats, the mix, and only then turns it into
 * 16-bit samples. Both Add methods hand Render a lambda that yields the raw wave, and Render
 * places it on the timeline, shapes it with the envelope and sums it in. Parts may overlap and may
 * exceed full scale on the way, since Build rescales the whole mix. The lambdas keep phase or
 * filter state from one call to the next, so Render must call them once per sample, in order.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {
namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kEndFadeSeconds = 0.008f;

// The rise ends at 1 (the cosine reaches -1) where the decay starts at exp(0) = 1, so the two meet
// without a step. An attack of 0 goes straight to the decay and never divides by zero.
float EnvelopeAt(const Envelope& e, float t, float length) {
    float level = t < e.attack ? 0.5f - 0.5f * std::cos(3.14159265f * t / e.attack)
                               : std::exp(-(t - e.attack) / std::max(e.decay, 1e-4f));
    // A short part fades over a quarter of its length: 0.02 s gives 0.005 s instead of 0.008 s.
    const float fade = std::min(kEndFadeSeconds, length * 0.25f);
    if (t > length - fade) level *= std::max(0.0f, (length - t) / fade);
    return level;
}

// Frequency `from` at the start, `to` at the end, in equal ratios between.
float Glide(float from, float to, float progress) { return to > 0 ? from * std::pow(to / from, progress) : from; }

// The coefficient of a one-pole low-pass at `hz`.
float OnePole(float hz, int rate) { return 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(rate)); }

// Clamping comes before the cast, which could not hold a larger value. The range is symmetric: -1
// gives -32767, never -32768.
int16_t ToSample(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

SoundBuilder::SoundBuilder(float seconds, int sampleRate)
    : rate_(sampleRate), mix_(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)), 0.0f) {}

template <typename Sample>
void SoundBuilder::Render(float at, float seconds, float amplitude, const Envelope& envelope, Sample sample) {
    const auto first = static_cast<size_t>(std::max(0.0f, at) * static_cast<float>(rate_));
    const auto count = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_));
    const float dt = 1.0f / static_cast<float>(rate_);
    // Whatever runs past the end of the mix is dropped; the mix never grows. A part without length
    // has a count of 0, so t / seconds never divides by zero.
    for (size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        mix_[first + i] += amplitude * EnvelopeAt(envelope, t, seconds) * sample(t, t / seconds);
    }
}

SoundBuilder& SoundBuilder::Add(const Tone& tone) {
    float phase = 0;
    const float dt = 1.0f / static_cast<float>(rate_);
    Render(tone.at, tone.seconds, tone.amplitude, tone.envelope, [&](float t, float progress) {
        float hz = Glide(tone.frequency, tone.glideTo, progress);
        // The depth is in semitones: 12 swings the pitch an octave up and down, 1 by a factor of
        // about 1.059.
        if (tone.vibratoDepth > 0) hz *= std::exp2(tone.vibratoDepth / 12.0f * std::sin(kTwoPi * tone.vibratoRate * t));
        const float v = std::sin(phase) + tone.warmth * std::sin(2 * phase);
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        // Wrapping at a full turn preserves float precision and suits both harmonics.
        phase = std::fmod(phase + kTwoPi * hz * dt, kTwoPi);
        return v / (1 + tone.warmth);
    });
    return *this;
}

SoundBuilder& SoundBuilder::Add(const Noise& noise) {
    // Xorshift never leaves a state of 0, so a seed of 0 becomes 1.
    uint32_t state = noise.seed ? noise.seed : 1;
    float low1 = 0, low2 = 0, floor1 = 0, floor2 = 0;  // two poles for the top, two for the bottom
    const float bottom = noise.highpass > 0 ? OnePole(noise.highpass, rate_) : 0.0f;
    Render(noise.at, noise.seconds, noise.amplitude, noise.envelope, [&](float t, float progress) {
        state ^= state << 13;  // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        // The coefficient is worked out per sample because the cutoff may sweep; 1500 Hz at a rate
        // of 22050 gives about 0.35.
        const float top = OnePole(Glide(noise.lowpass, noise.lowpassTo, progress), rate_);
        low1 += top * (white - low1);
        low2 += top * (low1 - low2);
        float v = low2;
        if (bottom > 0) {
            floor1 += bottom * (v - floor1);
            floor2 += bottom * (floor1 - floor2);
            // Taking away the twice-smoothed signal leaves what lies above the highpass frequency.
            v -= floor2;
        }
        // The level moves between 0.35 and 1, so the noise never falls silent between flutters.
        if (noise.flutter > 0) v *= 0.35f + 0.65f * std::pow(0.5f + 0.5f * std::sin(kTwoPi * noise.flutter * t), 2.0f);
        return v;
    });
    return *this;
}

SoundClip SoundBuilder::Build(float peak) const {
    float loudest = 0;
    for (float v : mix_) loudest = std::max(loudest, std::fabs(v));
    // With a loudest sample of 2 and a peak of 0.5 the scale is 0.25. A silent mix gets 0, which
    // avoids a division by zero.
    const float scale = loudest > 0 ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
    SoundClip clip;
    clip.sampleRate = rate_;
    clip.samples.reserve(mix_.size());
    for (float v : mix_) clip.samples.push_back(ToSample(v * scale));
    return clip;
}

SoundClip SoundBuilder::BuildLoop(float peak, float crossfadeSeconds) const {
    SoundClip whole = Build(peak);
    const size_t n = whole.samples.size();
    // Half the clip is the limit, so that the blended start and the removed tail never overlap. At
    // 22050 Hz, one second with a 0.1 s crossfade has a fade of 2205 samples and leaves a loop of
    // 19845.
    const size_t fade = std::min(n / 2, static_cast<size_t>(crossfadeSeconds * static_cast<float>(rate_)));
    if (fade == 0) return whole;
    // Sample i of the loop's start is blended with the sample that would follow the loop's end,
    // at equal power (the two stretches of noise are unrelated).
    SoundClip loop;
    loop.sampleRate = rate_;
    loop.samples.assign(whole.samples.begin(), whole.samples.end() - static_cast<std::ptrdiff_t>(fade));
    for (size_t i = 0; i < fade; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade) * 1.57079633f;
        const float blended = static_cast<float>(whole.samples[i]) * std::sin(x) +
                              static_cast<float>(whole.samples[n - fade + i]) * std::cos(x);
        // At the middle of the fade both weights are about 0.71, so two samples of 30000 add up to
        // some 42400 and must be clamped.
        loop.samples[i] = static_cast<int16_t>(std::clamp(std::lround(blended), -32767L, 32767L));
    }
    return loop;
}

double EnergyAbove(const SoundClip& clip, double hz) {
    const double a = std::exp(-2 * 3.14159265358979 * hz / clip.sampleRate);
    double low = 0, all = 0, high = 0;
    for (int16_t s : clip.samples) {
        const double x = s / 32768.0;
        // `low` follows the slow part of the signal; the difference from it is what counts as
        // high.
        low = a * low + (1 - a) * x;
        all += x * x;
        high += (x - low) * (x - low);
    }
    return all > 0 ? high / all : 0;
}

}  // namespace platform::synth
