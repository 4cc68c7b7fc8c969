// The first scene's diagnostics: the FPS label and the debug menu behind a small corner button,
// driven through the pointer as a player would, in a developer's run (--debug); a player's run
// shows neither the button nor the label.
#include <gtest/gtest.h>

#include <memory>

#include "game/item.h"
#include "game/player.h"
#include "kestrix/diagnostics/debug_manager.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/runtime/application.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/recording_analytics.h"
#include "platform/storage/preferences.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_test.h"

using namespace platform;

namespace {

class FirstSceneDebugMenu : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
        Preferences::Reload();
        Screen::SetSize(1080, 2340);
        analytics = std::make_shared<RecordingAnalytics>();
        AnalyticsSdk::SetBackend(analytics);
        Application::setDebugBuild(true);
        SceneManager::LoadSceneNow("scenes/main.json");
        Frame();
    }
    void TearDown() override {
        AnalyticsSdk::SetBackend(nullptr);
        Screen::SetSize(540, 1170);
        Time::setTimeScale(1);
        Application::setDebugBuild(false);
        EngineTest::TearDown();
    }
    // Any object of the loaded scene by name, active or not; the first one of that name.
    static SceneObject& Get(std::string_view name) {
        for (auto& o : Scene::Active().objects())
            if (o->GetName() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *Scene::Active().objects().front();
    }
    static Vec2 PointIn(std::string_view name, float alongX = 0.5f) {
        const Rect r = ScreenRectOf(Get(name));
        return {r.x + r.width * alongX, r.y + r.height * 0.5f};
    }
    void Tap(Vec2 at) {
        Input::SetPointer(true, at);
        Frame();
        Input::SetPointer(false, at);
        Frame();
    }
    static std::string TextOf(std::string_view name) { return Get(name).GetComponent<Text>()->text; }

    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(FirstSceneDebugMenu, TheFPSLabelRunsAndTheDebugButtonSitsInATopCorner) {
    Frame(5);
    EXPECT_EQ(TextOf("FPSCounter").rfind("MS: ", 0), 0u) << TextOf("FPSCounter");
    const Rect button = ScreenRectOf(Get("DebugButton"));
    EXPECT_LT(button.width, 1080 * 0.15f);              // small
    EXPECT_GT(button.y + button.height, 2340 * 0.95f);  // at the top edge
    EXPECT_FALSE(Get("DebugPanel").activeSelf());
}

TEST_F(FirstSceneDebugMenu, APlayersRunShowsNoDebugButtonNorFrameRateButKeepsTheMenuHidden) {
    Application::setDebugBuild(false);
    SceneManager::LoadSceneNow("scenes/main.json");
    Frame(5);
    EXPECT_FALSE(Get("DebugButton").activeInHierarchy());
    EXPECT_FALSE(Get("FPSCounter").activeInHierarchy());
    EXPECT_EQ(TextOf("FPSCounter"), "") << "an inactive counter does not run";
    EXPECT_FALSE(Get("DebugPanel").activeSelf());
    EXPECT_NE(FindObjectOfType<DebugManager>(), nullptr) << "the menu stays in the scene";
    // A tap where the button would be starts the game instead.
    Tap({60, 2340 - 60});
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(FirstSceneDebugMenu, TheMenuOpensWithoutStartingTheGameAndItsControlsWork) {
    Tap(PointIn("DebugButton"));
    EXPECT_TRUE(Get("DebugPanel").activeInHierarchy());
    EXPECT_TRUE(analytics->events.empty());  // the tap did not reach the input panel
    EXPECT_EQ(TextOf("LastActionText"), "Last Action\nDebug Panel Opened");

    Tap(PointIn("GizmosButton"));
    EXPECT_TRUE(Get("Gizmos").activeSelf());
    EXPECT_EQ(TextOf("GizmosText"), "Gizmos\nON");

    // A press half-way along the slider sets the time scale to half its range of 0..3.
    Tap(PointIn("Handle Slide Area", 0.5f));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    EXPECT_EQ(TextOf("TimeScaleText"), "Current Time Scale : 1.5");

    Tap(PointIn("ResetTimeScaleButton"));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Tap(PointIn("CloseButton"));
    EXPECT_FALSE(Get("DebugPanel").activeSelf());
    EXPECT_TRUE(Get("Gizmos").activeSelf());  // closing leaves the gizmos as they are
    EXPECT_TRUE(analytics->events.empty());

    // Play goes on: the next tap elsewhere starts the game.
    Tap({540, 1000});
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].kind, AnalyticsEvent::Kind::GameStarted);
}

// The menu over a playing level: presses on it (its panel, its controls, the button that opens
// it) are the menu's and never reach the game behind, which reads the pointer directly; beside
// the menu the game plays on, so that a changed time scale can be watched and played.
TEST_F(FirstSceneDebugMenu, PressesOnTheOpenMenuDuringPlayDoNotReachTheGameBehindIt) {
    Tap({540, 60});  // the starting tap, low on the screen
    ASSERT_EQ(analytics->events.size(), 1u);
    Frame(30);
    Player& player = *FindObjectOfType<Player>();
    Item& shirt = *FindObjectOfType<Item>();
    ASSERT_FALSE(player.heldItem);
    // Lays the item under a screen point: its pick collider is what a ray there hits first.
    auto putUnder = [&](Vec2 at) {
        RaycastHit hit;
        ASSERT_TRUE(Player::ScreenRaycast(at, hit));
        const Ray ray = Camera::main()->ScreenPointToRay({at.x, at.y, 0});
        const Vec3 inFront = hit.point - ray.direction * 0.5f;  // clear of what the ray hit
        const Transform& pick = shirt.PickCollider()->transform();
        shirt.transform().SetPosition(inFront + (shirt.transform().position() - pick.position()));
        ASSERT_TRUE(Player::ScreenRaycast(at, hit));
        ASSERT_EQ(hit.collider, shirt.PickCollider()) << "the item lies under the point";
    };

    putUnder(PointIn("DebugButton"));
    Input::SetPointer(true, PointIn("DebugButton"));
    Frame();
    EXPECT_FALSE(player.heldItem) << "the press that opens the menu";
    Input::SetPointer(false, PointIn("DebugButton"));
    Frame();
    ASSERT_TRUE(Get("DebugPanel").activeInHierarchy());
    Frame(20);

    const Vec2 onMenu[] = {PointIn("Handle Slide Area", 0.5f), PointIn("DebugPanel", 0.02f), PointIn("Title")};
    for (Vec2 at : onMenu) {
        SCOPED_TRACE(::testing::Message() << "press at " << at.x << ", " << at.y);
        putUnder(at);
        const Vec3 before = shirt.transform().position();
        Input::SetPointer(true, at);
        Frame();
        EXPECT_FALSE(player.heldItem);
        Input::SetPointer(true, at + Vec2{40, 0});
        Frame();
        Input::SetPointer(false, at + Vec2{40, 0});
        Frame(20);
        EXPECT_FALSE(player.heldItem);
        EXPECT_EQ(shirt.transform().position(), before);
    }
    EXPECT_NE(Time::timeScale(), 1.0f) << "the slider took its press";

    const Vec2 beside{540, 300};  // below the panel
    ASSERT_LT(beside.y, ScreenRectOf(Get("DebugPanel")).y);
    putUnder(beside);
    Input::SetPointer(true, beside);
    Frame();
    EXPECT_EQ(player.heldItem.get(), &shirt);
    Input::SetPointer(false, beside);
    Frame();
}

TEST_F(FirstSceneDebugMenu, ResettingSavedDataStartsOverFromTheFirstLevel) {
    Preferences::SetInt("Level", 2);
    SceneManager::LoadSceneNow("scenes/main.json");
    Frame();
    ASSERT_FALSE(Get("TutorialPanel").activeSelf());  // shown only on the first level
    Tap(PointIn("DebugButton"));
    Tap(PointIn("ResetDataButton"));
    EXPECT_FALSE(Preferences::HasKey("Level"));
    Frame();
    // The reset reloads the first scene (wired to the level flow's retry), on the first level.
    EXPECT_FALSE(Get("DebugPanel").activeSelf());
    EXPECT_TRUE(Get("TutorialPanel").activeSelf());
}

}  // namespace
