// The shipped game as a player sees it while playing, in a portrait phone and a landscape
// window: the level label and the items-left count at the top centre, clear of the wardrobe's
// places, and a win that shows its confetti while the won panel scales in. The bot plays.
//
// With TIDYFOLD_SCREENSHOT_DIR set, the frames are also written there as PNGs (the README's
// pictures come from this test).
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/autoplay.h"
#include "game/game_manager.h"
#include "game/place.h"
#include "game/player.h"
#include "game/win_celebration.h"
#include "kestrix/pooling/pooling_manager.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/runtime/application.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::Rect;
using platform::SceneObject;
using platform::Vec3;

struct Screen {
    const char* name;
    int width, height;
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }

class PlayingScreenTest : public RenderTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
        platform::Preferences::Reload();
        OpenSession(GetParam().width, GetParam().height);
        if (!session_) return;
        platform::SceneManager::LoadSceneNow(0);
    }
    // One frame with the bot at the pointer, drawn or (faster) not.
    platform::gl::Image Step(tidyfold::AutoplayBot& bot) {
        bot.BeforeFrame();
        return Render();
    }
    void StepUndrawn(tidyfold::AutoplayBot& bot) {
        bot.BeforeFrame();
        Frame();
    }
    void Keep(const platform::gl::Image& image, const std::string& what) {
        const char* dir = std::getenv("TIDYFOLD_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        image.WritePng((std::filesystem::path(dir) / (what + "-" + GetParam().name + ".png")).string());
    }
    static const platform::Text& Label(const char* name) {
        const SceneObject* o = SceneObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<platform::Text>();
    }
    // Pixels of the label's colour inside its rectangle, and outside it within a margin.
    static void ExpectInkInside(const platform::gl::Image& image, const platform::Text& label, int least) {
        const Rect r = label.screenRect();
        int inside = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (Distance(image.AtScreen(x, y), label.color) < 0.2f) ++inside;
        EXPECT_GT(inside, least) << label.sceneObject().GetName() << " \"" << label.text << "\" has no glyphs at " << r.x
                                 << "," << r.y << " " << r.width << "x" << r.height;
    }
    // The highest screen point of the wardrobe's places (their trays' tops).
    static float TopOfPlaces() {
        float top = 0;
        for (Place* place : platform::FindObjectsOfType<Place>()) {
            const Vec3 p = place->transform().position();
            for (float dx : {-0.65f, 0.65f})
                for (float dz : {-0.65f, 0.65f})
                    top = std::max(top, platform::Camera::main()->WorldToScreenPoint(p + Vec3{dx, 0.25f, dz}).y);
        }
        return top;
    }
    static float LeftOfPlaces() {
        float left = 1e9f;
        for (Place* place : platform::FindObjectsOfType<Place>()) {
            const Vec3 p = place->transform().position();
            for (float dx : {-0.65f, 0.65f})
                for (float dz : {-0.65f, 0.65f})
                    left = std::min(left, platform::Camera::main()->WorldToScreenPoint(p + Vec3{dx, 0.25f, dz}).x);
        }
        return left;
    }
};

TEST_P(PlayingScreenTest, TheLevelLabelAndItemsLeftSitAtTheTopAndTheWinShowsConfetti) {
    if (!session_) return;
    tidyfold::AutoplayBot bot(1);
    // The starting tap, and a few frames of play.
    platform::gl::Image image;
    for (int i = 0; i < 8; ++i) image = Step(bot);
    ASSERT_TRUE(GameManager::Instance().player->IsRoutineRunning("InputRoutine")) << "the game has started";
    Keep(image, "playing");

    const auto& level = Label("LevelLabel");
    const auto& left = Label("ItemsLeft");
    EXPECT_EQ(level.text, "Level 1");
    const size_t items = GameManager::Instance().items.size();
    EXPECT_EQ(left.text, std::to_string(items) + (items == 1 ? " item left" : " items left"));
    ExpectInkInside(image, level, 60);
    ExpectInkInside(image, left, 40);
    // Upright, top centre: the labels' centres on the middle column, above the wardrobe's places.
    // Turned, the top left corner, over the wall beside the room, left of the places.
    const float width = static_cast<float>(GetParam().width);
    const bool landscape = GetParam().width > GetParam().height;
    for (const auto* label : {&level, &left}) {
        const Rect r = label->screenRect();
        if (landscape) {
            EXPECT_LT(r.x + r.width, LeftOfPlaces()) << label->sceneObject().GetName() << " covers the wardrobe's places";
            EXPECT_GT(r.y + r.height, static_cast<float>(GetParam().height) * 0.8f) << "at the top";
            continue;
        }
        EXPECT_NEAR(r.x + r.width / 2, width / 2, 1.0f);
        EXPECT_GT(r.y, TopOfPlaces()) << label->sceneObject().GetName() << " covers the wardrobe's places";
    }
    EXPECT_GT(level.screenRect().y, left.screenRect().y) << "the level above the count";

    // Play on to the win; the count follows the stored items.
    const SceneObject& won = *GameManager::Instance().wonPanel;
    int frames = 0;
    while (!won.activeSelf() && !bot.failed() && frames++ < 4000) {
        StepUndrawn(bot);
        const size_t now = GameManager::Instance().items.size();
        if (now != items && now > 0) {
            EXPECT_EQ(left.text, std::to_string(now) + (now == 1 ? " item left" : " items left"));
        }
    }
    ASSERT_TRUE(won.activeSelf()) << bot.failure();
    EXPECT_EQ(level.text, "Level 1") << "the label names the level just won";

    // The item lands before the panel shows; confetti in the palette's accents flies meanwhile.
    const auto& celebration = *won.GetComponent<WinCelebration>();
    for (int i = 0; i < 10; ++i) image = Render();
    EXPECT_EQ(left.text, "All tidy!");
    EXPECT_EQ(celebration.content->transform().localScale.x, 0) << "the panel waits for the landing";
    int confetti = 0;
    for (auto* ps : platform::ParticleSystem::ActiveSystems()) confetti += ps->particleCount();
    EXPECT_GE(confetti, 100) << "bursts from the wardrobe's places";
    EXPECT_GE(Kestrix::PoolingManager::Instance().QueuedReleases().size(), 4u)
        << "pooled bursts, each given back when it has played";
    int accents = 0;
    const Color palette[] = {{0.85f, 0.51f, 0.36f, 1},
                             {0.62f, 0.72f, 0.6f, 1},
                             {0.49f, 0.61f, 0.75f, 1},
                             {0.88f, 0.69f, 0.29f, 1},
                             {0.91f, 0.65f, 0.63f, 1}};
    for (int y = 0; y < GetParam().height; y += 2)
        for (int x = 0; x < GetParam().width; x += 2)
            for (const Color& c : palette)
                if (Distance(image.AtScreen(x, y), c) < 0.05f) ++accents;
    EXPECT_GT(accents, 40) << "confetti on screen";
    Keep(image, "landing");
    // Half a second after the win the panel is in, the confetti still falls.
    for (int i = 0; i < 20; ++i) image = Render();
    Keep(image, "won");
    EXPECT_NEAR(celebration.content->transform().localScale.x, 1.0f, 0.08f);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayingScreenTest,
                         testing::Values(Screen{"portrait", 540, 1170}, Screen{"landscape", 1000, 600}),
                         [](const testing::TestParamInfo<Screen>& screen) { return std::string(screen.param.name); });

}  // namespace
}  // namespace tidyfold_test
