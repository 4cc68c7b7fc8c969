// The sounds of play, heard through a recording backend while a level of the small test room is
// played with the pointer: the order of a whole level, the fold's swish following the scrub, and
// the sounds of props and buttons.
#include <memory>
#include <string>
#include <vector>

#include "game/sound/button_sound.h"
#include "game/sound/game_sounds.h"
#include "game/sound/prop_sound.h"
#include "game_play/gameplay_fixture.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording_audio.h"

using namespace platform;
using Names = std::vector<std::string>;

namespace {

class GameSoundsTest : public tidyfold_test::GameplayTest {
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
    // The test room with the sound components beside the game's, as the shipped scene has them.
    void LoadGameWithSounds() {
        LoadGame();
        sounds = &SceneObject::Create("Sounds").AddComponent<GameSounds>();
        auto& prop = SceneObject::Find("Lamp")->AddComponent<PropSound>();
        prop.sound = "lamp";
        auto& retry = Manager().wonPanel->transform().Find("Retry")->sceneObject().AddComponent<ButtonSound>();
        retry.sound = "retry";
        Frame();
    }
    const RecordingAudio::VoiceNow* Swish() const { return audio->playing("fold"); }

    std::shared_ptr<RecordingAudio> audio;
    GameSounds* sounds = nullptr;
    static constexpr Vec2 kLamp{40, 520};
    static constexpr Vec2 kRetry{200, 400};
};

TEST_F(GameSoundsTest, AScriptedLevelSoundsInTheOrderItIsPlayed) {
    LoadGameWithSounds();
    StartGame();
    Tap(kLamp);
    DragAndDrop(kPantsInRoom, kFloor);  // not onto the desk: back it goes
    Frame(16);
    PutOnDesk(kShirtInRoom);
    Swipe(kPartAOnDesk, {1, 0});
    Swipe(kPartBOnDesk, {0, 1});
    DragAndDrop(kShirtOnDesk, FingerFor({-1.5f, 0.1f, 3}));
    Frame(16);
    PutOnDesk(kPantsInRoom);
    Swipe(kPartCOnDesk, {1, 0});
    DragAndDrop(kPartCOnDesk, FingerFor({1.5f, 0.1f, 3}));
    Frame();
    ASSERT_EQ(Manager().state(), LevelState::Won);
    Tap(kRetry);
    Frame();

    EXPECT_EQ(audio->names(),
              (Names{"lamp",  "pick", "reject", "pick", "drop", "fold",      "snap", "fold",  "snap", "placeable", "pick",
                     "store", "pick", "drop",   "fold", "snap", "placeable", "pick", "store", "win",  "retry"}));
    Frame(60);
    EXPECT_EQ(Audio::playingVoices(), 0) << "the sounds end; none is left hanging";
}

TEST_F(GameSoundsTest, TheSwishFollowsTheSpeedOfTheScrubAndEndsWithTheMove) {
    LoadGameWithSounds();
    StartGame();
    PutOnDesk(kShirtInRoom);
    Press(kPartAOnDesk);
    MoveBy({30, 0});                              // past the threshold: the move starts
    for (int i = 0; i < 4; ++i) MoveBy({12, 0});  // fast: 0.12 of the fold a frame
    ASSERT_NE(Swish(), nullptr);
    const float fast = Swish()->gain;
    EXPECT_GT(fast, 0.5f * GameSounds::kSwishVolume);
    EXPECT_GT(Swish()->pitch, 1.0f);

    for (int i = 0; i < 6; ++i) MoveBy({1, 0});  // slow
    const float slow = Swish()->gain;
    EXPECT_LT(slow, fast * 0.5f);
    EXPECT_GT(slow, 0);

    for (int i = 0; i < 10; ++i) MoveBy({0, 0});  // held still: the move goes on, silently
    ASSERT_NE(Swish(), nullptr);
    EXPECT_LT(Swish()->gain, 0.01f);
    EXPECT_LT(Swish()->pitch, 0.9f);

    Release();  // the snap runs on to the end of the fold, 0.01 a frame: a soft swish
    Frame(3);
    ASSERT_NE(Swish(), nullptr);
    EXPECT_GT(Swish()->gain, 0.01f);
    EXPECT_LT(Swish()->gain, slow * 2);
    Frame(60);
    EXPECT_EQ(Swish(), nullptr) << "faded out once the move ended";
    EXPECT_EQ(audio->names(), (Names{"pick", "drop", "fold", "snap"})) << "one swish for the whole move";
}

TEST_F(GameSoundsTest, APropTapSoundsEachTimeAtAVaryingPitchAndAButtonOnClick) {
    LoadGameWithSounds();
    for (int i = 0; i < 5; ++i) Tap(kLamp);
    ASSERT_EQ(audio->names(), Names(5, "lamp"));
    EXPECT_FLOAT_EQ(audio->started[0].pitch, 1);
    EXPECT_NE(audio->started[1].pitch, audio->started[0].pitch);
    EXPECT_FLOAT_EQ(audio->started[4].pitch, audio->started[0].pitch) << "the pitches come round again";

    audio->Clear();
    auto& retry = Manager().wonPanel->transform().Find("Retry")->sceneObject();
    retry.GetComponent<ButtonSound>()->SetEnabled(false);
    Manager().wonPanel->SetActive(true);
    Frame();
    Tap(kRetry);
    EXPECT_TRUE(audio->started.empty()) << "a disabled ButtonSound is silent";
}

}  // namespace
