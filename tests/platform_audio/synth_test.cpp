// The synthesis kit: lengths, peaks, pitch, click-free edges, repeatable noise and smooth loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/loop_builder.h"
#include "platform/audio/synth.h"

using namespace platform;
using namespace platform::synth;

namespace {

int Peak(const SoundClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Upward zero crossings per second over a stretch of the clip.
float Frequency(const SoundClip& clip, size_t from, size_t to) {
    // Counts whole cycles, so a longer stretch gives a finer result: 20 crossings in 1000 samples
    // at 10000 a second are 20 * 10000 / 1000 = 200 Hz. `from` must lie below `to`, as their
    // distance is the divisor, and `to` must not pass the clip's end.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++crossings;
    return static_cast<float>(crossings) * static_cast<float>(clip.sampleRate) / static_cast<float>(to - from);
}

}  // namespace

TEST(Synth, AToneHasItsLengthPitchAndPeakAndStartsAndEndsInSilence) {
    const SoundClip clip =
        SoundBuilder(0.5f).Add(Tone{.seconds = 0.5f, .frequency = 440, .envelope = {.decay = 10}}).Build(0.25f);
    EXPECT_EQ(clip.sampleRate, kSampleRate);
    EXPECT_EQ(clip.samples.size(), static_cast<size_t>(0.5f * kSampleRate));
    // Build scales the loudest sample to the level it is given, as a share of full scale: 0.25 *
    // 32767 is about 8192, with 2 left for rounding.
    EXPECT_NEAR(Peak(clip), 0.25 * 32767, 2);
    EXPECT_NEAR(Frequency(clip, 1000, 10000), 440, 6);
    EXPECT_LT(std::abs(clip.samples.front()), 40) << "a gentle attack";
    EXPECT_LT(std::abs(clip.samples.back()), 40) << "faded at the end: no click";
}

TEST(Synth, AGlideEndsAtItsTargetAndPartsMixAtTheirTimes) {
    const SoundClip glide =
        SoundBuilder(1).Add(Tone{.seconds = 1, .frequency = 300, .glideTo = 600, .envelope = {.decay = 10}}).Build(0.5f);
    EXPECT_NEAR(Frequency(glide, 0, 2000), 300, 20);
    // Equal ratios in equal times: 300 Hz times 2 to the power of the time, here about 0.9 s.
    EXPECT_NEAR(Frequency(glide, 18800, 21000), 300 * std::exp2(19900.0f / kSampleRate), 25);

    const SoundClip late = SoundBuilder(0.4f).Add(Tone{.at = 0.2f, .seconds = 0.1f}).Build(0.5f);
    // The cuts at samples 4400 and 6700 have to stay just before 0.2 s and just after 0.3 s at
    // kSampleRate; another rate would need other cuts.
    EXPECT_EQ(Peak({late.sampleRate, {late.samples.begin(), late.samples.begin() + 4400}}), 0) << "silent before its start";
    EXPECT_EQ(Peak({late.sampleRate, {late.samples.begin() + 6700, late.samples.end()}}), 0) << "and after its end";
}

TEST(Synth, NoiseIsRepeatableAndItsLowPassTakesOutTheTop) {
    auto noise = [](float lowpass, uint32_t seed) {
        return SoundBuilder(0.3f)
            .Add(Noise{.seconds = 0.3f, .envelope = {.decay = 10}, .lowpass = lowpass, .seed = seed})
            .Build(0.5f);
    };
    EXPECT_EQ(noise(1000, 3).samples, noise(1000, 3).samples);
    EXPECT_NE(noise(1000, 3).samples, noise(1000, 4).samples);
    // Brightness as the mean step between neighbouring samples against the peak.
    auto roughness = [](const SoundClip& clip) {
        double steps = 0;
        for (size_t i = 1; i < clip.samples.size(); ++i) steps += std::abs(clip.samples[i] - clip.samples[i - 1]);
        // The clips compared below have the same length and are built to the same peak, so the
        // mean step alone tells them apart.
        return steps / static_cast<double>(clip.samples.size());
    };
    EXPECT_LT(roughness(noise(300, 3)) * 3, roughness(noise(4000, 3)));
}

TEST(Synth, ALoopIsShorterByItsCrossfadeAndItsSeamIsSmooth) {
    const SoundBuilder builder =
        std::move(SoundBuilder(0.5f).Add(Noise{.seconds = 0.5f, .envelope = {.attack = 0, .decay = 1000}, .lowpass = 800}));
    const SoundClip loop = builder.BuildLoop(0.4f, 0.1f);
    // Each length is cut to whole samples before subtracting; cutting 0.4 s in one go could come
    // out one sample different.
    ASSERT_EQ(loop.samples.size(), static_cast<size_t>(0.5f * kSampleRate) - static_cast<size_t>(0.1f * kSampleRate));
    int largestStep = 0;
    for (size_t i = 1; i < loop.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop.samples[i] - loop.samples[i - 1]));
    const int seam = std::abs(loop.samples.front() - loop.samples.back());
    EXPECT_LE(seam, largestStep) << "wrapping around is no bigger a step than any inside the loop";
}

// A note that rings past the loop's end goes on at its start, as it sounds when the loop plays
// again: the loop is one period of the repeating piece, so its last sample leads into its first.
TEST(LoopBuilder, ANoteRingingPastTheEndGoesOnAtTheStart) {
    constexpr int kRate = 8000;
    LoopBuilder loop(kRate, kRate);  // one second
    // The note sounds from 0.75 s to 1.25 s, so its last 0.25 s lands on 0 to 0.25 s of the loop.
    // The check for silence keeps 0.01 s clear of both edges.
    loop.Add(Note{.at = 0.75f, .seconds = 0.5f, .frequency = 200, .attack = 0.05f, .release = 0.05f});
    const SoundClip clip = loop.Build(0.1f);
    ASSERT_EQ(clip.samples.size(), static_cast<size_t>(kRate));
    EXPECT_FLOAT_EQ(clip.seconds(), 1.0f);
    const auto level = [&](float from, float to) {
        int peak = 0;
        for (auto i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
        return peak;
    };
    EXPECT_GT(level(0.0f, 0.2f), 1000) << "the note's second half, wrapped to the start";
    EXPECT_EQ(level(0.26f, 0.74f), 0) << "silence where no note sounds";
    EXPECT_GT(level(0.8f, 1.0f), 1000);
    int largestStep = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
    EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep) << "the seam is a step like any other";
    // A seam between two silent ends would pass the check above, so this one asks for a real step.
    // The seam comes 0.25 s into the note, 50 whole cycles at 200 Hz, where a sine that starts at
    // zero is again at its steepest.
    EXPECT_GT(std::abs(clip.samples.front() - clip.samples.back()), largestStep / 3) << "and falls inside the note";
}

TEST(LoopBuilder, TheLoopIsScaledToItsRmsAndADetunedPairShimmersAroundItsPitch) {
    constexpr int kRate = 22050;
    LoopBuilder loop(kRate, kRate);
    loop.Add(Note{.at = 0, .seconds = 1, .frequency = 441, .attack = 0, .release = 0, .detune = 10});
    const SoundClip clip = loop.Build(0.05f);
    double energy = 0;
    for (int16_t s : clip.samples) energy += (s / 32767.0) * (s / 32767.0);
    EXPECT_NEAR(std::sqrt(energy / kRate), 0.05, 0.001);
    // Two sines 20 cents apart beat about 5 times a second: the level swells and falls.
    const auto peakAt = [&](float t) {
        int peak = 0;
        // A window of 0.01 s holds over four cycles of 441 Hz, so each has a crest in it and its
        // peak follows the level, not the phase.
        for (auto i = static_cast<size_t>(t * kRate); i < static_cast<size_t>((t + 0.01f) * kRate); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
        return peak;
    };
    int loudest = 0, quietest = 32767;
    // At about 5 beats a second one beat takes near 0.2 s, so 0.25 s of windows takes in both a
    // swell and a fall.
    for (float t = 0; t < 0.25f; t += 0.01f) {
        loudest = std::max(loudest, peakAt(t));
        quietest = std::min(quietest, peakAt(t));
    }
    EXPECT_LT(quietest, loudest / 4);
    // An empty loop has an RMS of 0, which no factor can raise to 0.1, so Build has to give zeros
    // here instead of scaling.
    EXPECT_EQ(LoopBuilder(kRate).Build(0.1f).samples, std::vector<int16_t>(kRate, 0)) << "silence stays silent";
}
