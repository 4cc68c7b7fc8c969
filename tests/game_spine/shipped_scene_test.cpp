// The first scene and the level templates as shipped keep the contract the game relies on, and
// a level can be started, won and retried with the pointer alone.
#include <string>

#include "game/canvas_orientation.h"
#include "game/desk.h"
#include "game/foldable.h"
#include "game/high_light.h"
#include "game/item.h"
#include "game/level.h"
#include "game/place.h"
#include "game/player.h"
#include "game/wardrobe.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "spine_fixture.h"
#include "support/shipped_game.h"

using namespace platform;

// Adds the game as shipped on top of the SpineTest fixture. These tests load scene 0 themselves
// and leave LoadGame alone, because that helper writes the small made-up scene first.
class ShippedScene : public tidyfold_test::SpineTest {
protected:
    void SetUp() override {
        // The base setup comes first: it creates the analytics recorder that the tap tests read.
        SpineTest::SetUp();
        tidyfold_test::UseShippedGame();
    }
    // Middle of an object's screen rectangle, used as a tap position. A rectangle at x 100 with
    // width 60 gives x 130.
    static Vec2 Centre(const SceneObject& o) {
        const Rect r = ScreenRectOf(o);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(ShippedScene, HoldsWhatTheGameReliesOn) {
    SceneManager::LoadSceneNow(0);
    Frame();
    GameManager& gm = Manager();
    // Three is the least that works here, because EveryTemplateBuildsItsOwnLevel indexes levels 0
    // to 2.
    EXPECT_GE(gm.levels.size(), 3u);
    for (auto& level : gm.levels) EXPECT_NE(level.Load(), nullptr) << level.path();
    EXPECT_EQ(FindObjectsOfType<Level>().size(), 1u);
    ASSERT_NE(Camera::main(), nullptr);
    // Stops the test if one is missing, since the desk is dereferenced right below.
    ASSERT_TRUE(gm.desk && gm.player && gm.wardrobe);
    EXPECT_TRUE(gm.desk->placement);
    EXPECT_NE(gm.desk->GetComponent<Collider>(), nullptr);
    EXPECT_NE(HighLight::RendererOf(*gm.desk), nullptr);
    EXPECT_FALSE(gm.places.empty());
    for (auto& place : gm.places) {
        SCOPED_TRACE(place->GetName());
        EXPECT_TRUE(place->placement);
        EXPECT_NE(place->GetComponent<Collider>(), nullptr);
        EXPECT_NE(HighLight::RendererOf(*place), nullptr);
    }
    // An empty list would let the loop below pass without checking a single item.
    ASSERT_FALSE(gm.items.empty());
    for (auto& item : gm.items) {
        SCOPED_TRACE(item->GetName());
        // The pick collider: the first collider of the item, on the Foldable, a direct child.
        auto* pick = item->GetComponentInChildren<Collider>(true);
        ASSERT_NE(pick, nullptr);
        auto* foldable = pick->GetComponent<Foldable>();
        ASSERT_NE(foldable, nullptr);
        // GetComponentInChildren also finds deeper objects, so the parent is compared to prove
        // that the collider sits directly below the item.
        EXPECT_EQ(pick->transform().parent(), &item->transform());
        // The link back must lead to the same item, or a pick on this collider would concern
        // another one.
        EXPECT_EQ(foldable->item.get(), item.get());
    }
    EXPECT_NE(SceneObject::Find("TutorialPanel"), nullptr);
    EXPECT_FALSE(gm.wonPanel->activeSelf());
    EXPECT_FALSE(gm.lostPanel->activeSelf());
}

TEST_F(ShippedScene, EveryTemplateBuildsItsOwnLevel) {
    for (int levelsWon = 0; levelsWon < 3; ++levelsWon) {
        SCOPED_TRACE(levelsWon);
        Engine::Reset();
        // The number of won levels is stored between the reset and the load, so that the scene
        // starts with it. The values 0, 1 and 2 must give levels[0], levels[1] and levels[2].
        Preferences::SetInt("Level", levelsWon);
        SceneManager::LoadSceneNow(0);
        Frame();
        auto levels = FindObjectsOfType<Level>();
        // Guards levels[0] below, and also shows that no second level is left in the scene.
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0]->GetName(), Manager().levels[static_cast<size_t>(levelsWon)].Load()->GetName());
        EXPECT_FALSE(Manager().items.empty());
    }
}

TEST_F(ShippedScene, ATapStartsAWonLevelsControlRetriesWithTheNextTemplate) {
    SceneManager::LoadSceneNow(0);
    Frame();
    const std::string first = FindObjectsOfType<Level>()[0]->GetName();
    Tap({270, 585});
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].level, "1");
    EXPECT_TRUE(Manager().player->IsRoutineRunning(Player::kInputRoutine));

    // Declares the win directly, so the test doesn't have to fold the items first.
    Manager().LevelWin();
    Frame(40);  // the won panel scales in once the last item has landed
    auto* button = Manager().wonPanel->GetComponentInChildren<Button>();
    ASSERT_NE(button, nullptr);
    // The tap position comes from the button's own rectangle, so the test keeps working when the
    // layout moves. The tap itself takes two frames, one pressed and one released.
    Tap(Centre(button->sceneObject()));
    Frame();
    const std::string second = FindObjectsOfType<Level>()[0]->GetName();
    EXPECT_NE(second, first);
    // One win has been counted by now, so the second template is due.
    EXPECT_EQ(second, Manager().levels[1].Load()->GetName());
}

// The top of the playing screen names the level analytics reports, and the starting tap takes
// away the "Tap to start" line while the first level's tutorial stays.
TEST_F(ShippedScene, TheLevelLabelNamesTheStoredLevelAndTheStartingTapHidesOnlyThePrompt) {
    // The label is one higher than the stored number of won levels: 0 gives "Level 1" and 4 gives
    // "Level 5".
    struct Case {
        int levelsWon;
        const char* label;
        bool tutorial;
    };
    for (const Case& c : {Case{0, "Level 1", true}, Case{4, "Level 5", false}}) {
        SCOPED_TRACE(c.levelsWon);
        Engine::Reset();
        Preferences::SetInt("Level", c.levelsWon);
        SceneManager::LoadSceneNow(0);
        Frame();
        EXPECT_EQ(SceneObject::Find("LevelLabel")->GetComponent<Text>()->text, c.label);
        const size_t items = Manager().items.size();
        EXPECT_EQ(SceneObject::Find("ItemsLeft")->GetComponent<Text>()->text,
                  std::to_string(items) + (items == 1 ? " item left" : " items left"));
        ASSERT_NE(SceneObject::Find("TapToStart"), nullptr);
        // The recorder belongs to the fixture and serves both cases, so it is emptied to make the
        // count of one below refer to this tap alone.
        analytics->events.clear();
        Tap({270, 585});
        ASSERT_EQ(analytics->events.size(), 1u);
        // Skips the six characters of "Level ", which leaves "5" from "Level 5".
        EXPECT_EQ(analytics->events[0].level, std::string(c.label).substr(6)) << "the same number as the label";
        EXPECT_EQ(SceneObject::Find("TapToStart"), nullptr) << "the prompt is gone";
        EXPECT_EQ(SceneObject::Find("TutorialPanel") != nullptr, c.tutorial);
    }
}

// A landscape window takes the canvas scale from the screen's height, its short side; turning
// back to portrait gives the reference scaler's own setting again.
TEST_F(ShippedScene, TheCanvasFollowsTheScreensOrientation) {
    Screen::SetSize(1000, 600);
    SceneManager::LoadSceneNow(0);
    Frame();
    auto* scaler = FindObjectOfType<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
    const float landscapeScale = scaler->ComputeScaleFactor({1000, 600});
    EXPECT_GT(landscapeScale, 600.0f / 3326.0f * 1.2f) << "larger than the height alone would give";
    Screen::SetSize(540, 1170);
    Frame();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

// The HUD, the sound and music buttons and the text are sized for a finger and an eye on a phone,
// held upright or turned (CSS pixels: the canvas scales with the page's width and height alike):
// each button at least 48 across, the smallest text at least 10 high, and the HUD over a plain
// opaque band upright, beside the room when turned, clear of the wardrobe's trays either way.
TEST_F(ShippedScene, TheHudAndTheSoundButtonFitAPhoneUprightAndTurned) {
    struct Phone {
        int width, height;
    };
    for (const Phone phone : {Phone{390, 844}, Phone{844, 390}, Phone{360, 640}, Phone{640, 360}}) {
        SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height));
        Screen::SetSize(phone.width, phone.height);
        SceneManager::LoadSceneNow(0);
        Frame();
        Frame();
        for (const char* name : {"SoundButton", "MusicButton"}) {
            SceneObject* button = SceneObject::Find(name);
            ASSERT_NE(button, nullptr) << name;
            const Rect touch = ScreenRectOf(*button);
            EXPECT_GE(std::min(touch.width, touch.height), 48.0f) << name << "'s touch area";
            EXPECT_GE(touch.x, 0.0f);
            EXPECT_LE(touch.x + touch.width, static_cast<float>(phone.width) + 0.5f);
        }
        const float canvasScale = FindObjectOfType<Canvas>()->scaleFactor();
        float smallest = 1e9f;
        for (const Text* text : FindObjectsOfType<Text>())
            if (text->sceneObject().activeInHierarchy() && text->transform().parent() &&
                text->transform().parent()->GetName() == "LevelHud")
                smallest =
                    std::min(smallest, static_cast<float>(text->fontSize) * UiScaleOf(text->sceneObject()) * canvasScale);
        EXPECT_GE(smallest, 10.0f) << "the HUD's smallest text, in pixels";

        const Rect hud = ScreenRectOf(*SceneObject::Find("LevelHud"));
        const auto* orientation = FindObjectOfType<CanvasOrientation>();
        ASSERT_TRUE(orientation && orientation->hudBand);
        SceneObject* band = orientation->hudBand.get();
        const bool upright = phone.height > phone.width;
        EXPECT_EQ(band->activeInHierarchy(), upright);
        float below = hud.y;
        if (upright) {
            const Rect b = ScreenRectOf(*band);
            EXPECT_LE(b.y, hud.y) << "the band lies behind the whole HUD";
            EXPECT_FLOAT_EQ(band->GetComponent<Image>()->color.a, 1.0f) << "nothing of the room shows through";
            below = b.y;
        }
        for (Place* place : FindObjectsOfType<Place>()) {
            const Vec3 s = Camera::main()->WorldToScreenPoint(place->transform().TransformPoint({0, 0.16f, 0.6f}));
            const bool underTheHud = s.y > below && s.x > hud.x && s.x < hud.x + hud.width;
            EXPECT_FALSE(upright ? s.y > below : underTheHud) << place->GetName() << "'s tray lies under the HUD";
        }
    }
}
