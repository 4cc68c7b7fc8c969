// The shipped game's progress as the screen shows it on a portrait phone: a won level's three
// stars counted in on the won panel, and the level map with the levels won, their stars and the
// next level. The screen bot plays the level won.
//
// With TIDYFOLD_SCREENSHOT_DIR set, the pictures are also written there as PNGs (the README's
// pictures of the stars and the map come from this test).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/screen_bot.h"
#include "game/game_manager.h"
#include "game/level_map.h"
#include "game/level_stars.h"
#include "game/won_stars.h"
#include "platform/runtime/application.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::Vec2;

constexpr int kWidth = 540, kHeight = 1170;

class ProgressScreenTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
        platform::Preferences::Reload();
        OpenSession(kWidth, kHeight);
    }
    void Build(int levelIndex) {
        platform::Preferences::SetInt("Level", levelIndex);
        platform::SceneManager::LoadSceneNow(0);
    }
    static void Keep(const platform::gl::Image& image, const std::string& what) {
        const char* dir = std::getenv("TIDYFOLD_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        image.WritePng((std::filesystem::path(dir) / (what + ".png")).string());
    }
    // The colour drawn at the centre of a UI object.
    static Color AtCentreOf(const platform::gl::Image& image, const platform::SceneObject& object) {
        const platform::Rect r = platform::ScreenRectOf(object);
        return image.AtScreen(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
    }
};

TEST_F(ProgressScreenTest, AWonLevelCountsInItsThreeStars) {
    if (!session_) return;
    Build(5);  // level 6: a long-sleeve shirt and socks
    tidyfold::ScreenBot bot(1);
    const auto won = [] {
        const GameManager* manager = platform::FindObjectOfType<GameManager>();
        return manager && manager->state() == LevelState::Won;
    };
    for (int i = 0; i < 20000 && !won(); ++i) {
        bot.BeforeFrame();
        Frame();
    }
    ASSERT_TRUE(won());
    Frame(140);  // the panel in, the stars counted
    const auto image = Render();
    Keep(image, "won-three-stars");
    const WonStars& stars = *platform::FindObjectOfType<WonStars>();
    EXPECT_EQ(stars.earned(), 3) << "the screen bot plays cleanly";
    EXPECT_EQ(LevelStars::Best(6), 3);
    const Color mustard = stars.fills.front()->color;
    for (const auto& fill : stars.fills)
        EXPECT_LT(Distance(AtCentreOf(image, fill->sceneObject()), mustard), 0.2f)
            << Describe(AtCentreOf(image, fill->sceneObject()));
}

TEST_F(ProgressScreenTest, TheLevelMapShowsTheLevelsWonWithTheirStarsAndTheNextOne) {
    if (!session_) return;
    const int stars[] = {3, 3, 2, 3, 1, 3, 2, 3, 3, 3, 2};
    for (int level = 1; level <= 11; ++level) LevelStars::Record(level, stars[level - 1]);
    Build(11);
    Frame();
    LevelMap* map = nullptr;
    for (auto& o : platform::Scene::Active().objects())
        if (auto* m = o->GetComponent<LevelMap>()) map = m;
    ASSERT_NE(map, nullptr);
    map->Open();
    Frame(40);  // the next level in the middle of its pulse
    const auto image = Render();
    Keep(image, "level-map");
    ASSERT_EQ(map->badges().size(), 12u);
    const platform::SceneObject& next = *map->badgeObjects().back();
    const platform::Rect face = platform::ScreenRectOf(next);  // beside its number, inside the disc
    const Color besideNumber =
        image.AtScreen(static_cast<int>(face.x + face.width * 0.22f), static_cast<int>(face.y + face.height * 0.5f));
    EXPECT_LT(Distance(besideNumber, map->nextColor), 0.25f) << "the next level in the accent colour";
    const platform::SceneObject& fifth = *map->badgeObjects()[4];  // one star of three
    EXPECT_LT(Distance(AtCentreOf(image, fifth.transform().Find("Star 1")->sceneObject()), map->starOn), 0.2f);
    EXPECT_GT(Distance(AtCentreOf(image, fifth.transform().Find("Star 3")->sceneObject()), map->starOn), 0.2f);
}

}  // namespace
}  // namespace tidyfold_test
