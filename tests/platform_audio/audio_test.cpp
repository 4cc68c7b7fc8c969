// The audio service: sounds by name, the voice pool, fades, master volume, mute and suspension,
// and backends coming and going.
#include <string>

#include "audio_test_support.h"
#include "platform/runtime/log.h"

using namespace platform;
using tidyfold_test::AudioTest;

TEST_F(AudioTest, PlaysANamedSoundWithItsVolumeAndPitchHeldInRange) {
    Audio::AddSound("pick", ClipOf(0.1f));
    const Voice voice = Audio::Play("pick", 0.5f, 1.25f);
    ASSERT_TRUE(Audio::isPlaying(voice));
    ASSERT_EQ(recording->started.size(), 1u);
    EXPECT_EQ(recording->started[0].sound, "pick");
    EXPECT_FLOAT_EQ(recording->started[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(recording->started[0].pitch, 1.25f);
    EXPECT_FALSE(recording->started[0].loop);

    // Gain is held to 0..1 and pitch to 0.25..4: 3 arrives as 1 and 100 as 4, then -1 arrives as 0
    // and 0 as 0.25. Out-of-range input still starts a sound, so both calls add an entry to
    // `started`.
    Audio::Play("pick", 3, 100);
    Audio::Play("pick", -1, 0);
    EXPECT_FLOAT_EQ(recording->started[1].gain, 1);
    EXPECT_FLOAT_EQ(recording->started[1].pitch, 4);
    EXPECT_FLOAT_EQ(recording->started[2].gain, 0);
    EXPECT_FLOAT_EQ(recording->started[2].pitch, 0.25f);
    EXPECT_GE(Audio::soundsStarted(), 3);
}

TEST_F(AudioTest, AnUnknownNameIsLoggedAndPlaysNothing) {
    LogCapture log;
    EXPECT_FALSE(Audio::Play("missing"));
    EXPECT_FALSE(Audio::PlayLoop("missing"));
    EXPECT_TRUE(recording->started.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "audio: no sound named 'missing'"), 2);
}

TEST_F(AudioTest, AVoiceEndsWhenItsSoundIsOverAtItsPitch) {
    Audio::AddSound("tick", ClipOf(0.1f));
    const Voice normal = Audio::Play("tick");
    const Voice fast = Audio::Play("tick", 1, 2);  // over in 0.05 s
    const Voice loop = Audio::PlayLoop("tick");
    Frame(3);  // 0.05 s
    EXPECT_TRUE(Audio::isPlaying(normal));
    EXPECT_FALSE(Audio::isPlaying(fast));
    EXPECT_EQ(recording->voices[static_cast<size_t>(fast.slot)].sound, "") << "the backend was told";
    // Seven frames in all, about 0.117 s: one frame past the clip's end, so rounding in the added
    // frame times cannot decide the result.
    Frame(4);
    EXPECT_FALSE(Audio::isPlaying(normal));
    Frame(60);
    EXPECT_TRUE(Audio::isPlaying(loop)) << "a loop plays until stopped";
    EXPECT_EQ(Audio::playingVoices(), 1);
}

TEST_F(AudioTest, AFullPoolFadesOutTheVoiceNearestItsEndAndLoopsLast) {
    Audio::AddSound("long", ClipOf(2));
    Audio::AddSound("short", ClipOf(0.5f));
    constexpr int kAtOnce = Audio::kVoices - Audio::kFadeVoices;
    Voice loops[kAtOnce - 2];
    for (Voice& v : loops) v = Audio::PlayLoop("long");
    const Voice longOne = Audio::Play("long");
    const Voice shortOne = Audio::Play("short");
    ASSERT_EQ(Audio::playingVoices(), kAtOnce);

    // One start too many: `shortOne` has 0.5 s left against 2 s for `longOne`, so it is the one to
    // go. It keeps its slot while it fades, which is why the new voice must land in another; the
    // kFadeVoices slots beyond kAtOnce leave room for this overlap.
    const Voice taken = Audio::Play("long");
    ASSERT_TRUE(Audio::isPlaying(taken));
    EXPECT_NE(taken.slot, shortOne.slot);
    // The sound closest to its end makes room by fading out, not by a cut (which clicks).
    Frame(1);
    ASSERT_TRUE(Audio::isPlaying(shortOne));
    const float fading = recording->voices[static_cast<size_t>(shortOne.slot)].gain;
    EXPECT_GT(fading, 0.3f);
    EXPECT_LT(fading, 1.0f);
    // Five frames, about 0.083 s, since the fade began: far less than the 0.5 s clip, so it is the
    // fade that ended the voice.
    Frame(4);
    EXPECT_FALSE(Audio::isPlaying(shortOne));
    EXPECT_TRUE(Audio::isPlaying(longOne));

    // A stale handle names nothing: it neither plays nor changes its voice's new sound.
    const Voice next = Audio::Play("long");  // fades `longOne` or `taken` out, never a loop
    // The stale-handle checks below mean something only if the new voice sits in the old one's
    // slot. With equal slots, the handle has to tell the two sounds apart by more than the slot
    // number.
    ASSERT_EQ(next.slot, shortOne.slot);
    Audio::SetVolume(shortOne, 0.1f);
    Audio::Stop(shortOne, 0);
    EXPECT_TRUE(Audio::isPlaying(next));
    EXPECT_FLOAT_EQ(recording->voices[static_cast<size_t>(next.slot)].gain, 1);
    for (const Voice& v : loops) EXPECT_TRUE(Audio::isPlaying(v));

    // Starts faster than fades end: every one plays, the quietest fading voice making room.
    for (int i = 0; i < 3 * Audio::kVoices; ++i) EXPECT_TRUE(Audio::Play("short"));
    // No frame passes between the starts, so no fade can finish and the whole pool stays taken.
    // After five frames the faded voices are gone and kAtOnce remain, as the 0.5 s clips just
    // started are not over yet.
    EXPECT_EQ(Audio::playingVoices(), Audio::kVoices);
    Frame(5);
    EXPECT_EQ(Audio::playingVoices(), kAtOnce);

    Audio::StopAll();
    for (int i = 0; i < Audio::kVoices; ++i) Audio::PlayLoop("long");
    EXPECT_TRUE(Audio::PlayLoop("long")) << "with only loops playing, one of them makes room";
}

TEST_F(AudioTest, SuspendedVoicesWaitWithTheDevice) {
    Audio::AddSound("tick", ClipOf(0.1f));
    const Voice voice = Audio::Play("tick");
    const Voice fading = Audio::PlayLoop("tick", 0.8f);
    // Two clocks run from here: the clip has 0.1 s to play and the fade 0.1 s to go. After three
    // frames each has 0.05 s left.
    Audio::Stop(fading, 0.1f);
    Frame(3);
    Audio::SetSuspended(true);  // the window loses focus, the page is hidden
    // A full second, twenty times what either has left: if suspension did not hold both clocks,
    // both voices would be gone.
    Frame(60);
    Audio::SetSuspended(false);
    EXPECT_TRUE(Audio::isPlaying(voice)) << "its sound was not heard while the device waited";
    EXPECT_TRUE(Audio::isPlaying(fading));
    Frame(4);
    EXPECT_FALSE(Audio::isPlaying(voice));
    EXPECT_FALSE(Audio::isPlaying(fading));
}

TEST_F(AudioTest, StopFadesTheVoiceOutThenFreesIt) {
    Audio::AddSound("hum", ClipOf(1));
    const Voice voice = Audio::PlayLoop("hum", 0.8f);
    Audio::Stop(voice, 0.1f);
    Frame(3);  // half way
    ASSERT_TRUE(Audio::isPlaying(voice));
    const float half = recording->voices[static_cast<size_t>(voice.slot)].gain;
    // Half the fade time leaves half of the voice's own volume: 0.8 falls to 0.4. One frame moves
    // the gain by about 0.13, more than the tolerance, so a fade off by a single frame fails here.
    EXPECT_NEAR(half, 0.4f, 0.03f);
    Audio::Stop(voice, 1);  // a longer fade does not slow the one under way
    Frame(4);
    EXPECT_FALSE(Audio::isPlaying(voice));
    EXPECT_EQ(recording->voices[static_cast<size_t>(voice.slot)].sound, "");

    const Voice cut = Audio::Play("hum");
    Audio::Stop(cut, 0);
    EXPECT_FALSE(Audio::isPlaying(cut));
}

// A player that outlives its scene finds its voice again by the sound: the voice that plays it and
// is not fading out, with the volume last set.
TEST_F(AudioTest, AVoiceIsFoundAgainByItsSoundUnlessItIsFadingOut) {
    const SoundId hum = Audio::AddSound("hum", ClipOf(1)), tick = Audio::AddSound("tick", ClipOf(0.1f));
    EXPECT_FALSE(Audio::FindVoice(hum));
    Audio::Play(tick);
    const Voice voice = Audio::PlayLoop(hum, 0.3f);
    EXPECT_EQ(Audio::FindVoice(hum), voice);
    Audio::SetVolume(voice, 0.6f);
    EXPECT_FLOAT_EQ(Audio::volume(voice), 0.6f);
    Audio::Stop(voice, 0.5f);
    EXPECT_FALSE(Audio::FindVoice(hum)) << "on its way out";
    EXPECT_FALSE(Audio::FindVoice(SoundId{}));
    Frame(40);
    EXPECT_FLOAT_EQ(Audio::volume(voice), 0.0f) << "a voice that ended";
}

TEST_F(AudioTest, MasterVolumeMuteAndSuspensionReachTheBackend) {
    Audio::AddSound("tick", ClipOf(0.1f));
    Audio::SetMasterVolume(0.6f);
    EXPECT_FLOAT_EQ(recording->masterGain, 0.6f);
    const Voice loop = Audio::PlayLoop("tick");

    Audio::SetMuted(true);
    EXPECT_FLOAT_EQ(recording->masterGain, 0);
    EXPECT_FALSE(Audio::Play("tick")) << "nothing new starts while muted";
    EXPECT_TRUE(Audio::isPlaying(loop)) << "a loop goes on, silently";
    Audio::SetMuted(false);
    // Muting sends 0 to the backend but keeps the chosen 0.6 aside, so unmuting can bring it back
    // without a new SetMasterVolume.
    EXPECT_FLOAT_EQ(recording->masterGain, 0.6f);

    Audio::SetSuspended(true);
    EXPECT_TRUE(recording->suspended);
    EXPECT_FALSE(Audio::Play("tick"));
    Audio::SetSuspended(false);
    EXPECT_FALSE(recording->suspended);
    EXPECT_TRUE(Audio::Play("tick"));
    // Only the loop and the last Play reached the backend: the starts refused while muted and
    // while suspended are dropped, not queued for later.
    EXPECT_EQ(recording->started.size(), 2u);
}

TEST_F(AudioTest, ANewBackendGetsEverySoundAndTheSettingsAndTheOldOneStops) {
    Audio::AddSound("a", ClipOf(0.1f));
    Audio::AddSound("b", ClipOf(0.1f));
    const Voice voice = Audio::PlayLoop("a");
    Audio::SetMuted(true);
    auto next = std::make_shared<RecordingAudio>();
    Audio::SetBackend(next);
    EXPECT_FALSE(Audio::isPlaying(voice));
    EXPECT_EQ(recording->voices[static_cast<size_t>(voice.slot)].sound, "");
    // Sounds are handed over by index in the order they were added, so an id means the same sound
    // on both backends.
    EXPECT_EQ(next->loaded, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(next->masterGain, 0);

    Audio::AddSound("c", ClipOf(0.1f));
    EXPECT_EQ(next->loaded, (std::vector<int>{0, 1, 2}));
}

TEST_F(AudioTest, ReplacingASoundStopsItsVoicesAndReloadsIt) {
    const SoundId id = Audio::AddSound("a", ClipOf(0.1f));
    const Voice voice = Audio::PlayLoop("a");
    const Voice other = Audio::PlayLoop(Audio::AddSound("b", ClipOf(0.1f)));
    EXPECT_EQ(Audio::AddSound("a", ClipOf(0.3f)), id);
    EXPECT_FALSE(Audio::isPlaying(voice));
    EXPECT_TRUE(Audio::isPlaying(other));
    // Index 0 is loaded a second time while the ids and the count stay put, so a SoundId held by a
    // caller now names the new 0.3 s clip.
    EXPECT_EQ(recording->loaded, (std::vector<int>{0, 1, 0}));
    EXPECT_FLOAT_EQ(Audio::clip(id)->seconds(), 0.3f);
    EXPECT_EQ(Audio::soundCount(), 2);
}

TEST_F(AudioTest, ASoundAddedForLaterIsMadeWhenFirstPlayedOrOneAFrameAfterTheFirstFrame) {
    int made = 0;
    auto maker = [&](float seconds) {
        return [&made, seconds] {
            ++made;
            return ClipOf(seconds);
        };
    };
    Audio::AddSoundLater("pick", maker(0.1f));
    Audio::AddSoundLater("drop", maker(0.2f));
    Audio::AddSoundLater("fold", maker(0.3f));
    EXPECT_EQ(Audio::AddSoundLater("pick", maker(1)), Audio::FindSound("pick")) << "a name already there keeps its sound";
    EXPECT_EQ(Audio::soundCount(), 3);
    Audio::Step();
    EXPECT_EQ(made, 0) << "nothing made in the first frame";

    const Voice drop = Audio::Play("drop");  // asked for before its turn: made on demand
    EXPECT_TRUE(Audio::isPlaying(drop));
    EXPECT_EQ(made, 1);
    ASSERT_EQ(recording->started.size(), 1u);
    EXPECT_EQ(recording->started[0].sound, "drop");

    // `drop` is already made and is passed over without using up a frame's turn: the count goes to
    // 2, then 3, for `pick` and `fold`, and then stays.
    Audio::Step();  // the next frames make the rest, one each
    EXPECT_EQ(made, 2);
    Audio::Step();
    EXPECT_EQ(made, 3);
    Audio::Step();
    EXPECT_EQ(made, 3);
    // 0.1 s and not 1 s: the maker from the second AddSoundLater of `pick` was never used.
    EXPECT_FLOAT_EQ(Audio::clip(Audio::FindSound("pick"))->seconds(), 0.1f);
    EXPECT_FLOAT_EQ(Audio::clip(Audio::FindSound("fold"))->seconds(), 0.3f);
    EXPECT_EQ(recording->loaded.size(), 3u) << "each given to the backend once, when made";
}
