// The sound on/off control: the "Sound" preference, mute, the icon, and a cleared store.
#include <memory>

#include "game/sound/sound_preference.h"
#include "game/sound/sound_toggle.h"
#include "platform/audio/audio.h"
#include "platform/audio/recording_audio.h"
#include "platform/object/scene_object.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/engine_test.h"

using namespace platform;

namespace {

// Each test builds a lone button with a SoundToggle and an icon on reloaded preferences and a
// reset Audio, with no scene file. Clicks go straight to the button's event, and the stored value,
// the mute state, the sprite and the recorded sounds are then compared.
class SoundToggleTest : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Preferences::Reload();
        Audio::Reset();
        audio = std::make_shared<RecordingAudio>();
        Audio::SetBackend(audio);
    }
    void TearDown() override {
        Audio::Reset();
        EngineTest::TearDown();
    }
    // A button with the toggle and its icon, made as a scene file would make it.
    SoundToggle& MakeToggle() {
        SceneObject& object = SceneObject::Create("SoundButton");
        // The object stays inactive until the icon is assigned, so what the toggle does on
        // becoming active finds both its button and its icon.
        object.SetActive(false);
        button = &object.AddComponent<Button>();
        icon = &SceneObject::Create("Icon").AddComponent<Image>();
        auto& toggle = object.AddComponent<SoundToggle>();
        toggle.icon = icon;
        object.SetActive(true);
        return toggle;
    }
    // Invokes the event directly, so no pointer, layout or hit test is involved; the frame lets
    // the components react.
    void Click() {
        button->onClick.Invoke();
        Frame();
    }

    std::shared_ptr<RecordingAudio> audio;
    Button* button = nullptr;
    Image* icon = nullptr;
};

TEST_F(SoundToggleTest, SoundIsOnUntilTurnedOffAndTheChoiceIsKept) {
    MakeToggle();
    // Showing the toggle must not store the default; the key appears with the first click.
    EXPECT_FALSE(Preferences::HasKey("Sound"));
    EXPECT_FALSE(Audio::muted());
    EXPECT_EQ(icon->sprite, SoundToggle::kOnSprite);

    Click();
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 0);
    EXPECT_TRUE(Audio::muted());
    EXPECT_EQ(icon->sprite, SoundToggle::kOffSprite);
    EXPECT_TRUE(audio->started.empty()) << "turning the sound off is silent";

    Click();
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 1);
    EXPECT_FALSE(Audio::muted());
    EXPECT_EQ(icon->sprite, SoundToggle::kOnSprite);
    // One entry after two clicks: the sound is already unmuted when the second click plays it.
    ASSERT_EQ(audio->started.size(), 1u);
    EXPECT_EQ(audio->started[0].sound, "button") << "turning it on is heard";
}

TEST_F(SoundToggleTest, AStoredOffHoldsFromTheStartAndAClearedStoreTurnsTheSoundBackOn) {
    SoundPreference::Set(false);
    MakeToggle();
    // No frame has run since the toggle was made, so the mute has to be applied while it becomes
    // active.
    EXPECT_TRUE(Audio::muted()) << "before any sound of the first frame";
    EXPECT_EQ(icon->sprite, SoundToggle::kOffSprite);

    // The store is cleared without going through the toggle, which has one frame to notice and
    // update both mute and icon.
    Preferences::DeleteAll();  // the debug menu's data reset
    Frame();
    EXPECT_FALSE(Audio::muted());
    EXPECT_EQ(icon->sprite, SoundToggle::kOnSprite);
    EXPECT_TRUE(SoundPreference::On());
}

}  // namespace
