// The game's sounds as made: every one there, short, quiet and click-free, and made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "game/sound/game_sound_bank.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/synth.h"

using namespace platform;
using platform::synth::EnergyAbove;

namespace {

// Loads the game's sound bank into Audio behind a SilentAudio backend and examines the clips as
// sample data, without playing them. Audio is reset before and after each test, so the counts and
// clip pointers seen belong to that test's own load. One test measures the clips one by one for
// length, level, high frequencies and edges; the other loads the bank a second time and compares.
class GameSoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Reset();
        Audio::SetBackend(std::make_shared<SilentAudio>());
        GameSoundBank::Load();
    }
    void TearDown() override { Audio::Reset(); }
};

// The largest sample of a stretch, as a fraction of full scale.
float Peak(const SoundClip& clip, size_t from, size_t to) {
    int peak = 0;
    // The end is clamped to the clip's length, so a stretch may run past it; an empty stretch
    // gives 0.
    for (size_t i = from; i < std::min(to, clip.samples.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    return static_cast<float>(peak) / 32767.0f;
}

TEST_F(GameSoundBankTest, EverySoundIsThereShortQuietAndStartsAndEndsSoftly) {
    constexpr std::string_view kNames[] = {GameSoundBank::kPick,     GameSoundBank::kDrop,      GameSoundBank::kReject,
                                           GameSoundBank::kFold,     GameSoundBank::kSnap,      GameSoundBank::kPlaceable,
                                           GameSoundBank::kStore,    GameSoundBank::kWin,       GameSoundBank::kRetry,
                                           GameSoundBank::kLamp,     GameSoundBank::kPlant,     GameSoundBank::kButton,
                                           GameSoundBank::kRefuse,   GameSoundBank::kWrongFold, GameSoundBank::kUnlock,
                                           GameSoundBank::kGroupWin, GameSoundBank::kStar};
    // Catches a sound in the bank that is missing from this list; the lookups below catch the
    // reverse. A new sound must be added to the list and to the count in the reload test.
    EXPECT_EQ(Audio::soundCount(), static_cast<int>(std::size(kNames)));
    for (std::string_view name : kNames) {
        SCOPED_TRACE(std::string(name));
        const SoundClip* clip = Audio::clip(Audio::FindSound(name));
        // Ends the whole test, not just this name, because the clip is dereferenced from here on.
        ASSERT_NE(clip, nullptr);
        // Here ms is the number of samples in a millisecond, cut to a whole number: 44100 Hz would
        // give 44.
        const size_t n = clip->samples.size(), ms = static_cast<size_t>(clip->sampleRate / 1000);
        EXPECT_GT(n, 10 * ms);
        // Ten levels done earn a longer chime; everything else is short.
        EXPECT_LE(clip->seconds(), name == GameSoundBank::kGroupWin ? 1.5f : 0.8f);
        EXPECT_LE(Peak(*clip, 0, n), 0.41f) << "quiet: well under full scale";
        // The floor keeps a nearly silent clip from passing as quiet.
        EXPECT_GT(Peak(*clip, 0, n), 0.2f);
        EXPECT_LT(EnergyAbove(*clip, 4000), 0.1) << "no harsh highs";
        if (name == GameSoundBank::kFold) continue;  // a loop: its edges meet each other
        // Relative to the clip's own peak: with a peak of 0.4, the first millisecond must stay
        // under 0.1. The ending is held to an absolute limit instead, about 327 of 32767.
        EXPECT_LT(Peak(*clip, 0, ms), Peak(*clip, 0, n) / 4) << "a gentle attack";
        EXPECT_LT(Peak(*clip, n - ms, n), 0.01f) << "no click at the end";
    }
}

TEST_F(GameSoundBankTest, LoadingAgainKeepsTheSoundsMade) {
    const SoundClip* pick = Audio::clip(Audio::FindSound(GameSoundBank::kPick));
    GameSoundBank::Load();
    // Comparing addresses rather than samples tells a kept clip from an identical one made again;
    // the count then shows that no name was registered twice.
    EXPECT_EQ(Audio::clip(Audio::FindSound(GameSoundBank::kPick)), pick);
    EXPECT_EQ(Audio::soundCount(), 17);
}

}  // namespace
