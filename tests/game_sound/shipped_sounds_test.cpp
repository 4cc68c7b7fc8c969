// The first scene as shipped: its sound components, and the sound and music buttons on the playing
// screen, which turn the sound or the music off and on and do nothing else, and come back on
// after a data reset.
#include <memory>
#include <string_view>

#include "game/game_manager.h"
#include "game/sound/button_sound.h"
#include "game/sound/game_sounds.h"
#include "game/sound/music_toggle.h"
#include "game/sound/prop_sound.h"
#include "game/sound/sound_toggle.h"
#include "kestrix/diagnostics/debug_manager.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording_audio.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_test.h"
#include "support/shipped_game.h"

using namespace platform;

namespace {

// Each test loads the shipped first scene with a recording backend and runs one frame, then finds
// objects by name and taps them through the real pointer input. Results are read from the Audio
// mute state, the "Sound" preference, the icon's sprite and the recorded sound names.
class ShippedSounds : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Preferences::Reload();
        tidyfold_test::UseShippedGame();
        Audio::Reset();
        audio = std::make_shared<RecordingAudio>();
        // The recorder is set before the scene loads, so a sound made in the first frame would
        // show up in its list too.
        Audio::SetBackend(audio);
        SceneManager::LoadSceneNow(0);
        Frame();
    }
    void TearDown() override {
        Audio::Reset();
        EngineTest::TearDown();
    }
    // Gives the first object of that name. A missing one records a failure and hands back the
    // scene's first object, because a reference must be returned; the test then runs on with the
    // wrong object.
    static SceneObject& Get(std::string_view name) {
        for (auto& o : Scene::Active().objects())
            if (o->GetName() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *Scene::Active().objects().front();
    }
    // Presses and releases at the middle of the object's screen rectangle, with a frame after each
    // so that the scene sees the two as separate states.
    void TapOn(const SceneObject& object) {
        const Rect r = ScreenRectOf(object);
        const Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        Input::SetPointer(true, at);
        Frame();
        Input::SetPointer(false, at);
        Frame();
    }
    // The pointer leads into the sprite's own string, so call this again after each change rather
    // than keeping the result.
    const char* Icon() { return Get("SoundButton").GetComponent<SoundToggle>()->icon->sprite.c_str(); }

    std::shared_ptr<RecordingAudio> audio;
};

TEST_F(ShippedSounds, TheGameThePropsAndTheButtonsCarryTheirSounds) {
    EXPECT_NE(FindObjectOfType<GameSounds>(), nullptr);
    EXPECT_EQ(Get("Floor Lamp").GetComponent<PropSound>()->sound, "lamp");
    EXPECT_EQ(Get("Plant").GetComponent<PropSound>()->sound, "plant");
    // Two objects share this name and Get would give just the first, so the whole scene is walked.
    int retries = 0;
    for (auto& o : Scene::Active().objects()) {
        if (o->GetName() != "RetryButton") continue;
        ++retries;
        EXPECT_EQ(o->GetComponent<ButtonSound>()->sound, "retry");
    }
    EXPECT_EQ(retries, 2) << "on the won and the lost panel";
}

TEST_F(ShippedSounds, TheSoundButtonSitsInATopCornerClearOfTheLevelLabel) {
    const Rect button = ScreenRectOf(Get("SoundButton"));
    // Screen y grows upwards here: the button's top edge must lie above 1111.5 of 1170, and its
    // left edge beyond 432 of 540.
    EXPECT_GT(button.y + button.height, 1170 * 0.95f);
    EXPECT_GT(button.x, 540 * 0.8f);
    const Rect label = ScreenRectOf(Get("LevelHud"));
    EXPECT_LT(label.x + label.width, button.x) << "left of the button, with room between";
}

TEST_F(ShippedSounds, TheSoundButtonTurnsTheSoundOffAndOnAndNothingElse) {
    TapOn(Get("SoundButton"));
    EXPECT_TRUE(Audio::muted());
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 0);
    EXPECT_STREQ(Icon(), SoundToggle::kOffSprite);
    EXPECT_EQ(GameManager::Instance().state(), LevelState::WaitingForTap) << "the tap did not start the level";

    TapOn(Get("SoundButton"));
    EXPECT_FALSE(Audio::muted());
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 1);
    // The first touch started the music (heard once the sound is on); the only effect is the
    // button's, turning the sound on.
    EXPECT_EQ(audio->names(), (std::vector<std::string>{"music-0", "button"}));
}

// Its touch area is as large as the sound button's, so on the narrowest phones it reaches a little
// under the label's panel (which takes no touches); what shows of it stands clear of the label.
TEST_F(ShippedSounds, TheMusicButtonSitsBesideTheSoundButtonClearOfTheLevelLabel) {
    const Rect music = ScreenRectOf(Get("MusicButton")), sound = ScreenRectOf(Get("SoundButton"));
    EXPECT_FLOAT_EQ(music.y + music.height, sound.y + sound.height) << "on the same line";
    EXPECT_FLOAT_EQ(music.height, sound.height);
    EXPECT_LE(music.x + music.width, sound.x + 0.5f) << "left of the sound button, not over it";
    const Rect face = ScreenRectOf(Get("MusicButton").transform().Find("Face")->sceneObject());
    const Rect label = ScreenRectOf(Get("LevelHud"));
    EXPECT_LT(label.x + label.width, face.x) << "right of the label, with room between";
}

// The music button turns only the music off and on: the effects go on, the level does not start,
// and a data reset brings the music back.
TEST_F(ShippedSounds, TheMusicButtonTurnsOnlyTheMusicOffAndOn) {
    const auto icon = [&] { return Get("MusicButton").GetComponent<MusicToggle>()->icon->sprite; };
    EXPECT_EQ(icon(), MusicToggle::kOnSprite);
    TapOn(Get("MusicButton"));
    EXPECT_EQ(Preferences::GetInt("Music", -1), 0);
    EXPECT_EQ(icon(), MusicToggle::kOffSprite);
    EXPECT_FALSE(Audio::muted());
    EXPECT_EQ(GameManager::Instance().state(), LevelState::WaitingForTap) << "the tap did not start the level";
    Frame(120);
    EXPECT_EQ(audio->playing("music-0"), nullptr) << "the music is off";

    FindObjectOfType<DebugManager>()->ResetSavedData();
    Frame(2);
    EXPECT_FALSE(Preferences::HasKey("Music"));
    EXPECT_EQ(icon(), MusicToggle::kOnSprite);
    TapOn(Get("LevelHud"));  // a touch of the new scene (the reset reloads it)
    EXPECT_NE(audio->playing("music-0"), nullptr) << "back on";
}

TEST_F(ShippedSounds, TheDebugMenusDataResetBringsTheSoundBack) {
    TapOn(Get("SoundButton"));
    ASSERT_TRUE(Audio::muted());
    FindObjectOfType<DebugManager>()->ResetSavedData();
    Frame(2);
    // The key stays absent after the reset: the sound is on by default, not because a 1 was
    // written back.
    EXPECT_FALSE(Preferences::HasKey("Sound"));
    EXPECT_FALSE(Audio::muted());
    EXPECT_STREQ(Icon(), SoundToggle::kOnSprite);
}

}  // namespace
