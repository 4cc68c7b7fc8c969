// The music of play, heard through a recording backend in the small test room: it waits for the
// first touch and fades in, follows its own toggle and the sound's mute, ducks under the win,
// carries on from one level's scene to the next, crossfades into the next room's loop, and waits
// with the device while the audio is suspended.
#include <memory>
#include <string>

#include "game/level_preference.h"
#include "game/sound/game_music.h"
#include "game/sound/music_player.h"
#include "game/sound/music_preference.h"
#include "game_play/gameplay_fixture.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording_audio.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

using namespace platform;

namespace {

class MusicPlayerTest : public tidyfold_test::GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Audio::Reset();
        audio = std::make_shared<RecordingAudio>();
        Audio::SetBackend(audio);
    }
    void TearDown() override {
        Audio::Reset();
        GameplayTest::TearDown();
    }
    // The test room with a music player, and 41 levels (the same template) so that "Level" can
    // name a level of the second room.
    void LoadGameWithMusic() {
        std::string scene = Scene();
        std::string levels = R"("templates/T.json")";
        for (int i = 1; i < 41; ++i) levels += R"(, "templates/T.json")";
        const std::string one = R"("levels": ["templates/T.json"])";
        scene.replace(scene.find(one), one.size(), R"("levels": [)" + levels + "]");
        const std::string objects = R"({"objects": [)";
        scene.replace(scene.find(objects), objects.size(),
                      objects + R"({"id": 7000, "name": "Music", "components": [{"type": "MusicPlayer"}]},)");
        WriteAsset("templates/T.json", Template());
        WriteAsset("scenes/main.json", scene);
        SceneManager::LoadSceneNow(0);
        Frame();
    }
    static MusicPlayer& Player() { return *FindObjectOfType<MusicPlayer>(); }
    // The gain of the room's loop on the device now; -1 when it is not playing.
    float Gain(int room = 0) const {
        const RecordingAudio::VoiceNow* voice = audio->playing(GameMusic::LoopName(room));
        return voice ? voice->gain : -1.0f;
    }
    int Started(int room = 0) const {
        int count = 0;
        for (const auto& s : audio->started) count += s.sound == GameMusic::LoopName(room) ? 1 : 0;
        return count;
    }
    static int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    std::shared_ptr<RecordingAudio> audio;
};

TEST_F(MusicPlayerTest, ItWaitsForTheFirstTouchThenFadesInAndLoops) {
    LoadGameWithMusic();
    Frame(FramesFor(2));
    EXPECT_EQ(Started(), 0) << "no music before the first touch";
    StartGame();
    ASSERT_EQ(Started(), 1);
    EXPECT_TRUE(audio->started.back().loop);
    EXPECT_LT(Gain(), 0.05f) << "it starts silent";
    Frame(FramesFor(MusicPlayer::kFadeInSeconds / 2));
    EXPECT_NEAR(Gain(), 0.5f * MusicPlayer::kVolume, 0.03f);
    Frame(FramesFor(MusicPlayer::kFadeInSeconds / 2 + 0.1f));
    EXPECT_FLOAT_EQ(Gain(), MusicPlayer::kVolume);
    Frame(FramesFor(60));
    EXPECT_EQ(Started(), 1) << "one loop, playing on";
    EXPECT_FLOAT_EQ(Gain(), MusicPlayer::kVolume);
}

TEST_F(MusicPlayerTest, ItsToggleSilencesOnlyTheMusicAndTheSoundsMuteSilencesItToo) {
    LoadGameWithMusic();
    StartGame();
    Frame(FramesFor(MusicPlayer::kFadeInSeconds + 0.1f));
    MusicPreference::Set(false);
    Frame(FramesFor(MusicPlayer::kFadeOutSeconds + 0.1f));
    EXPECT_LT(Gain(), 0.0f) << "faded out and stopped";
    EXPECT_FALSE(Audio::muted()) << "the effects go on";
    MusicPreference::Set(true);
    Frame();
    EXPECT_EQ(Started(), 2) << "back on, it fades in again";
    EXPECT_LT(Gain(), 0.05f);

    Audio::SetMuted(true);  // the sound button
    EXPECT_EQ(audio->masterGain, 0.0f) << "the music with everything else";
    MusicPreference::Set(false);
    Frame(FramesFor(2));
    MusicPreference::Set(true);
    Frame(FramesFor(2));
    EXPECT_EQ(Started(), 2) << "nothing starts while the sound is off";
    Audio::SetMuted(false);
    Frame();
    EXPECT_EQ(Started(), 3) << "the sound back on brings the music";
}

TEST_F(MusicPlayerTest, ItDucksUnderTheWinAndComesBack) {
    LoadGameWithMusic();
    StartGame();
    Frame(FramesFor(MusicPlayer::kFadeInSeconds + 0.1f));
    Manager().LevelWin();
    Frame(FramesFor(MusicPlayer::kDuckDownSeconds + 0.05f));
    EXPECT_NEAR(Gain(), MusicPlayer::kDuck * MusicPlayer::kVolume, 0.01f);
    EXPECT_GT(MusicPlayer::kDuck, 0.5f) << "slightly: less than 6 dB";
    Frame(FramesFor(MusicPlayer::kDuckHoldSeconds + MusicPlayer::kDuckUpSeconds + 0.1f));
    EXPECT_FLOAT_EQ(Gain(), MusicPlayer::kVolume);
}

TEST_F(MusicPlayerTest, TheNextLevelsSceneCarriesOnTheLoopAndTheNextRoomCrossfades) {
    LoadGameWithMusic();
    StartGame();
    Frame(FramesFor(MusicPlayer::kFadeInSeconds + 0.1f));
    SceneManager::LoadSceneNow(0);  // "Next level" in the same room
    Frame(FramesFor(1));
    EXPECT_EQ(Started(), 1) << "the new scene took the loop over";
    EXPECT_FLOAT_EQ(Gain(), MusicPlayer::kVolume) << "at its level, without a new fade";

    LevelPreference::Set(20);  // template 21: the second room, without another touch
    SceneManager::LoadSceneNow(0);
    Frame();
    EXPECT_EQ(Player().room(), 1);
    EXPECT_EQ(Started(1), 1);
    EXPECT_GT(Gain(0), 0.9f * MusicPlayer::kVolume) << "the first room's loop fades out as the next fades in";
    Frame(FramesFor(MusicPlayer::kCrossfadeSeconds + 0.1f));
    EXPECT_LT(Gain(0), 0.0f);
    Frame(FramesFor(MusicPlayer::kFadeInSeconds));
    EXPECT_FLOAT_EQ(Gain(1), MusicPlayer::kVolume);
}

TEST_F(MusicPlayerTest, WhileSuspendedTheLoopAndItsFadeWaitAndThenGoOnWhole) {
    LoadGameWithMusic();
    StartGame();
    Frame(FramesFor(1));
    const Voice voice = Player().voice();
    const float before = Gain();
    Audio::SetSuspended(true);  // the window loses focus, the page is hidden
    EXPECT_TRUE(audio->suspended);
    Frame(FramesFor(10));
    EXPECT_FLOAT_EQ(Gain(), before) << "the fade waits";
    EXPECT_TRUE(Audio::isPlaying(voice)) << "the loop waits with the device, not stopped";
    Audio::SetSuspended(false);
    Frame(FramesFor(MusicPlayer::kFadeInSeconds));
    EXPECT_EQ(Player().voice(), voice) << "the same voice goes on where it was";
    EXPECT_EQ(Started(), 1);
    EXPECT_FLOAT_EQ(Gain(), MusicPlayer::kVolume);
}

}  // namespace
