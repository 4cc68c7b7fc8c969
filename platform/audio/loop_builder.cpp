#include "platform/audio/loop_builder.h"

#include <algorithm>
#include <cmath>

namespace platform::synth {
namespace {

constexpr double kPi = 3.14159265358979;

// A sine oscillator as a turning unit vector: one complex multiply a sample. Renormalised now
// and then so that rounding does not let its length drift over a long note.
struct Phasor {
    double c = 1, s = 0, stepC = 1, stepS = 0;

    Phasor(double hz, int rate) : stepC(std::cos(2 * kPi * hz / rate)), stepS(std::sin(2 * kPi * hz / rate)) {}
    void Turn() {
        const double nc = c * stepC - s * stepS;
        s = s * stepC + c * stepS;
        c = nc;
    }
    void Renormalise() {
        const double length = std::sqrt(c * c + s * s);
        c /= length;
        s /= length;
    }
    // The sine with `warmth` of its octave (sin 2x = 2 sin x cos x).
    double Value(double warmth) const { return s + warmth * 2 * s * c; }
};

}  // namespace

LoopBuilder::LoopBuilder(int samples, int sampleRate)
    : rate_(std::max(sampleRate, 1)), mix_(static_cast<size_t>(std::max(samples, 1)), 0.0f) {}

float LoopBuilder::seconds() const { return static_cast<float>(mix_.size()) / static_cast<float>(rate_); }

LoopBuilder& LoopBuilder::Add(const Note& note) {
    const double rate = rate_;
    const auto length = static_cast<long>(mix_.size());
    const long count = std::lround(std::max(0.0f, note.seconds) * rate);
    if (count <= 0 || note.frequency <= 0) return *this;
    long at = std::lround(static_cast<double>(note.at) * rate) % length;
    if (at < 0) at += length;
    const long attack = std::clamp(std::lround(note.attack * rate), 0L, count);
    const long release = std::clamp(std::lround(note.release * rate), 0L, count - attack);
    const double fall = note.decay > 0 ? std::exp(-1.0 / (note.decay * rate)) : 1.0;
    const bool pair = note.detune != 0;
    const double spread = std::exp2(note.detune / 1200.0);
    Phasor low(note.frequency / (pair ? spread : 1.0), rate_), high(note.frequency * spread, rate_);
    // Each sine of a pair at half the level; the warmth adds to the peak, so it is taken out again.
    const double level = note.amplitude / (1 + note.warmth) / (pair ? 2 : 1);
    // The raised cosines of the attack and the release, turned as phasors too: half a turn each.
    Phasor rise(attack > 0 ? rate / (2.0 * static_cast<double>(attack)) : 0, rate_);
    Phasor ease(release > 0 ? rate / (2.0 * static_cast<double>(release)) : 0, rate_);
    const double warmth = note.warmth;
    double decayed = 1;
    long index = at;
    // Samples [from, to) of the note under the shape that `shape` gives (and turns) each sample.
    auto run = [&](long from, long to, auto shape) {
        for (long i = from; i < to; ++i) {
            double v = low.Value(warmth);
            low.Turn();
            if (pair) {
                v += high.Value(warmth);
                high.Turn();
            }
            mix_[static_cast<size_t>(index)] += static_cast<float>(level * decayed * shape() * v);
            if (++index == length) index = 0;
            if ((i & 1023) == 1023) {
                low.Renormalise();
                high.Renormalise();
                rise.Renormalise();
                ease.Renormalise();
            }
        }
    };
    run(0, attack, [&] {
        const double shape = 0.5 - 0.5 * rise.c;
        rise.Turn();
        return shape;
    });
    const long hold = count - release;
    run(attack, hold, [&] {
        decayed *= fall;
        return 1.0;
    });
    run(hold, count, [&] {
        decayed *= fall;
        const double shape = 0.5 + 0.5 * ease.c;
        ease.Turn();
        return shape;
    });
    return *this;
}

SoundClip LoopBuilder::Build(float rms) const {
    double energy = 0;
    for (float v : mix_) energy += static_cast<double>(v) * v;
    const double mixRms = std::sqrt(energy / static_cast<double>(mix_.size()));
    const double scale = mixRms > 0 ? std::clamp(static_cast<double>(rms), 0.0, 1.0) / mixRms : 0.0;
    SoundClip clip;
    clip.sampleRate = rate_;
    clip.samples.reserve(mix_.size());
    for (float v : mix_)
        clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767.0)));
    return clip;
}

}  // namespace platform::synth
