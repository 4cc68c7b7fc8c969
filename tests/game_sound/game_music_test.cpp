// The music as made: a loop a room, its length, tempo-free seam and loudness against the effects,
// and the peak of the music mixed with the loudest moment of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <vector>

#include "game/sound/game_music.h"
#include "game/sound/game_sound_bank.h"
#include "game/sound/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/synth.h"

using namespace platform;

namespace {

double Rms(const SoundClip& clip) {
    double energy = 0;
    for (int16_t s : clip.samples) energy += (s / 32767.0) * (s / 32767.0);
    return clip.samples.empty() ? 0 : std::sqrt(energy / static_cast<double>(clip.samples.size()));
}
double Peak(const SoundClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32767.0;
}
double Db(double level) { return 20 * std::log10(level); }

class GameMusicTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int room = 0; room < GameMusic::kRooms; ++room) loops.push_back(GameMusic::MakeLoop(room));
    }
    static void TearDownTestSuite() { loops.clear(); }
    void SetUp() override {
        Audio::Reset();
        Audio::SetBackend(std::make_shared<SilentAudio>());
        GameSoundBank::Load();
    }
    void TearDown() override { Audio::Reset(); }

    static const SoundClip& Effect(std::string_view name) { return *Audio::clip(Audio::FindSound(name)); }

    static inline std::vector<SoundClip> loops;
};

// The effects a player hears in play (the taps of the props and the buttons aside).
constexpr std::string_view kEffects[] = {GameSoundBank::kPick,   GameSoundBank::kDrop,     GameSoundBank::kReject,
                                         GameSoundBank::kFold,   GameSoundBank::kSnap,     GameSoundBank::kPlaceable,
                                         GameSoundBank::kStore,  GameSoundBank::kWin,      GameSoundBank::kRetry,
                                         GameSoundBank::kRefuse, GameSoundBank::kWrongFold};

TEST(GameMusicRooms, TheRoomFollowsTheTemplateNumberInTwenties) {
    struct Case {
        int templateNumber, room;
    };
    for (const Case c : {Case{1, 0}, Case{20, 0}, Case{21, 1}, Case{40, 1}, Case{41, 2}, Case{60, 2}, Case{61, 2},
                         Case{0, 0}, Case{-5, 0}}) {
        EXPECT_EQ(GameMusic::RoomOf(c.templateNumber), c.room) << "template " << c.templateNumber;
    }
    EXPECT_EQ(GameMusic::LoopName(2), "music-2");
}

TEST_F(GameMusicTest, EachRoomHasItsOwnLoopOfHalfAMinuteToAMinute) {
    for (int room = 0; room < GameMusic::kRooms; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        const SoundClip& loop = loops[static_cast<size_t>(room)];
        EXPECT_GE(loop.seconds(), 30.0f);
        EXPECT_LE(loop.seconds(), 60.0f);
        for (int other = 0; other < room; ++other) EXPECT_NE(loop.samples, loops[static_cast<size_t>(other)].samples);
        // A one-pole high-pass is gentle: these shares count mostly the tune's top notes and
        // their warmth, well under a kilohertz.
        EXPECT_LT(synth::EnergyAbove(loop, 2000), 0.03) << "nothing high to tire the ear";
        EXPECT_LT(synth::EnergyAbove(loop, 4000), 0.008);
    }
}

// Played twice in a row, the step from the loop's last sample to its first is no larger than the
// steps inside it, and the curve bends there no more than it does elsewhere: the seam is inaudible.
TEST_F(GameMusicTest, EveryLoopIsSeamless) {
    for (const SoundClip& loop : loops) {
        const std::vector<int16_t>& s = loop.samples;
        const size_t n = s.size();
        int largestStep = 0, largestBend = 0;
        for (size_t i = 0; i + 2 < n; ++i) {
            largestStep = std::max(largestStep, std::abs(s[i + 1] - s[i]));
            largestBend = std::max(largestBend, std::abs(s[i + 2] - 2 * s[i + 1] + s[i]));
        }
        EXPECT_LE(std::abs(s[0] - s[n - 1]), largestStep) << "the first and the last sample meet";
        EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), largestBend + 2) << "no click at the seam";
        EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), largestBend + 2);
        EXPECT_GT(std::abs(s[0]) + std::abs(s[n - 1]), 0) << "the seam is in the music, not in a silence";
    }
}

// The loudness of the music against the effects, as each is played at full volume: the loops'
// RMS about 10 dB under the effects' (their RMS over their own length, averaged in power), and
// their peaks under the quietest effect's. The numbers are printed for the notes.
TEST_F(GameMusicTest, TheMusicIsAboutTenDecibelsUnderTheEffects) {
    double effectPower = 0, quietestEffectPeak = 1, loudestEffectPeak = 0;
    for (std::string_view name : kEffects) {
        const SoundClip& clip = Effect(name);
        effectPower += Rms(clip) * Rms(clip);
        quietestEffectPeak = std::min(quietestEffectPeak, Peak(clip));
        loudestEffectPeak = std::max(loudestEffectPeak, Peak(clip));
        std::printf("effect %-10s RMS %6.1f dBFS, peak %6.1f dBFS\n", std::string(name).c_str(), Db(Rms(clip)),
                    Db(Peak(clip)));
    }
    const double effectsRms = std::sqrt(effectPower / static_cast<double>(std::size(kEffects)));
    std::printf("effects    RMS %6.1f dBFS, peaks %.1f to %.1f dBFS\n", Db(effectsRms), Db(quietestEffectPeak),
                Db(loudestEffectPeak));
    for (size_t room = 0; room < loops.size(); ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        const double rms = Rms(loops[room]), peak = Peak(loops[room]);
        std::printf("music-%zu    RMS %6.1f dBFS, peak %6.1f dBFS: %.1f dB under the effects' RMS\n", room, Db(rms),
                    Db(peak), Db(effectsRms) - Db(rms));
        EXPECT_NEAR(Db(effectsRms) - Db(rms), 10.0, 2.5);
        EXPECT_LT(peak, quietestEffectPeak) << "no note of the music as loud as the quietest effect";
    }
}

// The loudest moments of play, each over the music (its duck left out: the worst case): the last
// item stored as the level is won ("store" and "win" start in the same frame), and a fold's swish
// at its loudest (volume GameSounds::kSwishVolume) as the part snaps. Their peaks added, as if
// they all met on one sample, stay under full scale with room to spare: the mix cannot clip,
// whatever the alignment.
TEST_F(GameMusicTest, TheMusicMixedWithTheLoudestMomentsStaysUnderFullScale) {
    struct Moment {
        const char* what;
        double peak;
    };
    const Moment moments[] = {
        {"store and win", Peak(Effect(GameSoundBank::kStore)) + Peak(Effect(GameSoundBank::kWin))},
        {"swish and snap",
         GameSounds::kSwishVolume * Peak(Effect(GameSoundBank::kFold)) + Peak(Effect(GameSoundBank::kSnap))},
    };
    for (size_t room = 0; room < loops.size(); ++room)
        for (const Moment& moment : moments) {
            const double mixed = Peak(loops[room]) + moment.peak;
            std::printf("music-%zu with %s: peak at most %.2f of full scale (%.1f dBFS)\n", room, moment.what, mixed,
                        Db(mixed));
            EXPECT_LT(mixed, 0.9) << "room " << room << ", " << moment.what;
        }
}

TEST_F(GameMusicTest, ALoopIsMadeWhenFirstAskedForAndOnlyOnce) {
    const SoundId id = GameMusic::Load(1);
    EXPECT_EQ(Audio::name(id), "music-1");
    EXPECT_EQ(GameMusic::Load(1), id);
    EXPECT_EQ(Audio::FindSound("music-0"), SoundId{}) << "only the room asked for";
    EXPECT_EQ(Audio::clip(id)->samples, loops[1].samples);
}

}  // namespace
