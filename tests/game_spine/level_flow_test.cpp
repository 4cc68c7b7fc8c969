// One level's life through the scene and the pointer: built, waiting for the starting tap,
// playing, won or lost, retried.
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/desk.h"
#include "game/item.h"
#include "game/level.h"
#include "game/player.h"
#include "game/wardrobe.h"
#include "kestrix/engine/input_panel.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/event_trigger.h"
#include "spine_fixture.h"

using namespace platform;

namespace {

// The name of the one level root in the scene, or "" when there is none or more than one.
std::string BuiltLevel() {
    auto levels = FindObjectsOfType<Level>();
    return levels.size() == 1 ? levels[0]->sceneObject().GetName() : "";
}

AnalyticsEvent Started(const std::string& level) { return {AnalyticsEvent::Kind::GameStarted, level, false, 0, {}}; }
AnalyticsEvent Finished(const std::string& level, bool complete) {
    return {AnalyticsEvent::Kind::GameFinished, level, complete, 0, {}};
}

}  // namespace

class LevelFlow : public tidyfold_test::SpineTest {
protected:
    bool InputRunning() { return Manager().player->IsRoutineRunning(Player::kInputRoutine); }
};

TEST_F(LevelFlow, TheTemplateIsChosenByLevelsWonModuloTheirNumber) {
    struct Case {
        bool stored;
        int levelsWon;
        const char* built;
    };
    const Case cases[] = {{false, 0, "Level A"}, {true, 0, "Level A"}, {true, 2, "Level C"}, {true, 3, "Level A"},
                          {true, 4, "Level B"},  {true, -1, "Level C"}};  // a negative count still names one
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelsWon);
        Engine::Reset();
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetInt("Level", c.levelsWon);
        LoadGame();
        EXPECT_EQ(BuiltLevel(), c.built);
        EXPECT_EQ(Manager().state(), LevelState::Built);
    }
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(LevelFlow, TheFirstFrameCollectsTheSceneAndHidesTheTutorialAfterTheFirstLevel) {
    for (int levelsWon : {0, 4}) {
        SCOPED_TRACE(levelsWon);
        Engine::Reset();
        Preferences::SetInt("Level", levelsWon);
        LoadGame();
        Frame();
        GameManager& gm = Manager();
        EXPECT_EQ(gm.state(), LevelState::WaitingForTap);
        ASSERT_EQ(gm.items.size(), 1u);
        EXPECT_EQ(gm.items[0]->sceneObject().transform().parent()->sceneObject().GetName(), BuiltLevel());
        EXPECT_TRUE(gm.desk);
        EXPECT_TRUE(gm.wardrobe);
        EXPECT_TRUE(gm.player);
        EXPECT_TRUE(gm.places.empty());
        EXPECT_EQ(SceneObject::Find("TutorialPanel") != nullptr, levelsWon == 0);
        EXPECT_FALSE(InputRunning());
    }
}

TEST_F(LevelFlow, TheStartingTapStartsOnceAndASecondTapReachesNothing) {
    LoadGame();
    Frame();
    Tap(kCorner);
    EXPECT_EQ(analytics->events, std::vector<AnalyticsEvent>{Started("1")});
    EXPECT_EQ(Manager().state(), LevelState::Playing);
    EXPECT_TRUE(InputRunning());
    auto& panel = Kestrix::InputPanel::Instance();
    EXPECT_EQ(panel.GetComponent<EventTrigger>(), nullptr);
    Tap(kCorner);
    Tap(kMiddle);
    EXPECT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(&Kestrix::InputPanel::Instance(), &panel) << "the panel itself stays";
}

// A press can reach the input panel in a scene's very first frame (a click while the window is
// being made, a tap before the page's first frame, a press right after the retry control): it
// still starts the level, with the scene already collected.
TEST_F(LevelFlow, TheStartingTapStartsTheLevelEvenInTheScenesFirstFrame) {
    LoadGame();
    Tap(kCorner);  // pressed in the first frame the scene runs
    EXPECT_EQ(analytics->events, std::vector<AnalyticsEvent>{Started("1")});
    EXPECT_EQ(Manager().state(), LevelState::Playing);
    ASSERT_TRUE(Manager().player);
    EXPECT_TRUE(InputRunning());
    EXPECT_EQ(Manager().items.size(), 1u);

    Manager().LevelWin();
    Tap(kMiddle);  // retry: the next scene loads at the end of the release frame
    Tap(kCorner);  // pressed in the reloaded scene's first frame
    EXPECT_EQ(analytics->events.back(), Started("2"));
    EXPECT_EQ(Manager().state(), LevelState::Playing);
    EXPECT_TRUE(InputRunning());
}

TEST_F(LevelFlow, AMissingTutorialPanelDoesNotStopTheGame) {
    Preferences::SetInt("Level", 4);
    LoadGame(false);
    Frame();
    Tap(kCorner);
    EXPECT_EQ(analytics->events, std::vector<AnalyticsEvent>{Started("5")});
    EXPECT_TRUE(InputRunning());
}

TEST_F(LevelFlow, PlacingTheLastItemWinsOnceAndTheRetryBuildsTheNextLevel) {
    Preferences::SetInt("Level", 4);
    LoadGame();
    Frame();
    Tap(kCorner);
    GameManager& gm = Manager();
    // A second item, so that the first placement does not yet win.
    auto& extra = SceneObject::Create("Pants").AddComponent<Item>();
    gm.items.emplace_back(&extra);

    LogCapture log;
    gm.items.erase(gm.items.begin());
    gm.CheckGameEnd();
    EXPECT_EQ(gm.state(), LevelState::Playing);
    gm.items.clear();
    gm.CheckGameEnd();
    gm.CheckGameEnd();  // nothing more to win

    EXPECT_EQ(analytics->events, (std::vector<AnalyticsEvent>{Started("5"), Finished("5", true)}));
    EXPECT_EQ(Preferences::GetInt("Level"), 5);
    EXPECT_EQ(gm.state(), LevelState::Won);
    EXPECT_TRUE(gm.wonPanel->activeSelf());
    EXPECT_FALSE(gm.lostPanel->activeSelf());
    EXPECT_EQ(haptics->pulses, std::vector<HapticPulse>{HapticPulse::Heavy});
    EXPECT_FALSE(InputRunning());
    EXPECT_EQ(log.Count(LogLevel::Info, "Level Win!"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    Tap(kMiddle);  // the won panel's retry control
    EXPECT_EQ(haptics->pulses, (std::vector<HapticPulse>{HapticPulse::Heavy, HapticPulse::Heavy}));
    EXPECT_EQ(BuiltLevel(), "Level C");  // 5 levels won, 3 templates
    Frame();
    EXPECT_EQ(Manager().state(), LevelState::WaitingForTap);
    EXPECT_FALSE(Manager().wonPanel->activeSelf());
    Tap(kCorner);
    EXPECT_EQ(analytics->events.back(), Started("6"));
}

TEST_F(LevelFlow, ALossShowsTheLostPanelKeepsTheCountAndTheRetryRebuildsTheSameLevel) {
    Preferences::SetInt("Level", 1);
    LoadGame();
    Frame();
    Tap(kCorner);
    LogCapture log;
    Manager().LevelFail();
    Manager().LevelWin();  // the level has ended: nothing more happens
    EXPECT_EQ(analytics->events, (std::vector<AnalyticsEvent>{Started("2"), Finished("2", false)}));
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
    EXPECT_TRUE(Manager().lostPanel->activeSelf());
    EXPECT_FALSE(Manager().wonPanel->activeSelf());
    EXPECT_EQ(Manager().state(), LevelState::Lost);
    EXPECT_TRUE(haptics->pulses.empty());
    EXPECT_FALSE(InputRunning());
    EXPECT_EQ(log.Lines(), std::vector<LogLine>{(LogLine{LogLevel::Info, "Level Fail!"})});

    Tap(kMiddle);
    EXPECT_EQ(BuiltLevel(), "Level B");
    EXPECT_EQ(haptics->pulses, std::vector<HapticPulse>{HapticPulse::Heavy});
}

TEST_F(LevelFlow, WithoutTemplatesTheSceneHasOnlyWhatItHolds) {
    LoadGame();
    Manager().levels.clear();
    Manager().CreateLevel();
    EXPECT_EQ(FindObjectsOfType<Level>().size(), 1u) << "only the one built at creation";
}

// A template is loaded when its level is first built, not with the first scene; one that does
// not load stops the build of its level with a load error naming it.
TEST_F(LevelFlow, OnlyTheTemplateOfTheLevelBuiltIsLoaded) {
    auto loadedTemplates = [] {
        std::vector<std::string> names;
        for (const auto& o : Scene::Templates().objects())
            if (!o->transform().parent()) names.push_back(o->GetName());
        return names;
    };
    Preferences::SetInt("Level", 1);
    LoadGame();
    EXPECT_EQ(loadedTemplates(), std::vector<std::string>{"Level B"});
    Frame();
    Tap(kCorner);
    Manager().LevelWin();
    Tap(kMiddle);
    EXPECT_EQ(BuiltLevel(), "Level C");
    EXPECT_EQ(loadedTemplates(), (std::vector<std::string>{"Level B", "Level C"}));

    WriteAsset("templates/A.json", R"({"objects": [{"id": 1, "name": "Level A", "components": [{"type": "Nope"}]}]})");
    Preferences::SetInt("Level", 3);
    try {
        SceneManager::LoadSceneNow(0);
        ADD_FAILURE() << "a broken template built its level";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "templates/A.json") << e.what();
    }
}

// The template is cloned at the scene root, at the pose its root has in the template file.
TEST_F(LevelFlow, TheLevelIsBuiltAtTheRootAtTheTemplatesPose) {
    WriteAsset("templates/A.json", R"({"objects": [
        {"id": 1, "name": "Level A", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Level"}]},
        {"id": 2, "name": "Shirt", "parent": 1, "position": [1, 0, 0], "components": [{"type": "Item"}]}]})");
    LoadGame();
    auto levels = FindObjectsOfType<Level>();
    ASSERT_EQ(levels.size(), 1u);
    const Transform& root = levels[0]->sceneObject().transform();
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(root.position(), Vec3(1, 2, 3));
    EXPECT_NEAR(std::fabs(Quat::Dot(root.rotation(), Quat::Euler(0, 90, 0))), 1.0f, 1e-6f);
    EXPECT_EQ(root.localScale, Vec3(2, 2, 2));
    // The item keeps its place within it: 2 units along the turned x axis, which points to -z.
    const Vec3 item = SceneObject::Find("Shirt")->transform().position();
    EXPECT_NEAR(item.x, 1, 1e-5f);
    EXPECT_NEAR(item.z, 1, 1e-5f);
}

// A first scene whose manager lists no template, or a null among them, would show a room that
// cannot be won: it is refused when it loads, naming the field.
TEST_F(LevelFlow, AFirstSceneThatListsNoTemplateForALevelIsALoadError) {
    const std::string listed = R"("levels": ["templates/A.json", "templates/B.json", "templates/C.json"])";
    const struct {
        const char* levels;
        const char* field;
    } cases[] = {
        {R"("levels": [])", "levels"},        {R"("levels": null)", "levels"},
        {R"("enabled": true)", "levels"},  // no list at all
        {R"("levels": [null])", "levels[0]"}, {R"("levels": ["templates/A.json", null])", "levels[1]"},
    };
    LoadGame();
    const auto path = root_ / "assets" / "scenes" / "main.json";
    std::string scene;
    {
        std::ifstream in(path);
        scene.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto at = scene.find(listed);
    ASSERT_NE(at, std::string::npos);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        WriteAsset("scenes/main.json", std::string(scene).replace(at, listed.size(), c.levels));
        Engine::Reset();
        try {
            SceneManager::LoadSceneNow(0);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "scenes/main.json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

// A manager that comes to life with no templates (its list emptied in code) builds no level and
// logs nothing; the first frame and the starting tap still work.
TEST_F(LevelFlow, AnEmptyLevelsListBuildsNothingAtCreation) {
    LoadGame();
    const auto path = root_ / "assets" / "scenes" / "main.json";
    std::string scene;
    {
        std::ifstream in(path);
        scene.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string manager = R"({"id": 10, "name": "GameManager", )";
    const auto at = scene.find(manager);
    ASSERT_NE(at, std::string::npos);
    scene.insert(at + manager.size(), R"("active": false, )");
    WriteAsset("scenes/main.json", scene);
    Engine::Reset();

    LogCapture log;
    SceneManager::LoadSceneNow(0);
    GameManager* created = nullptr;
    for (const auto& o : Scene::Active().objects())
        if (o->GetName() == "GameManager") created = o->GetComponent<GameManager>();
    ASSERT_NE(created, nullptr);
    created->levels.clear();
    created->sceneObject().SetActive(true);
    EXPECT_TRUE(Manager().levels.empty());
    EXPECT_TRUE(FindObjectsOfType<Level>().empty());
    Frame();
    EXPECT_EQ(Manager().state(), LevelState::WaitingForTap);
    EXPECT_TRUE(Manager().items.empty());
    Tap(kCorner);
    EXPECT_EQ(Manager().state(), LevelState::Playing);
    EXPECT_TRUE(log.Lines().empty());
}
