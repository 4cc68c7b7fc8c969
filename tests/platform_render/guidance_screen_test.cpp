// How the shipped game guides a new player, as the screen shows it on a portrait phone: the
// landing mark over a tray (warmer than the other lit tray), the first hint for a down swipe,
// and a wrong branch answered with the arrow of the move back. The screen bot plays up to each
// moment (a wrong branch it never takes: the test swipes it).
//
// With TIDYFOLD_SCREENSHOT_DIR set, the pictures are also written there as PNGs (the README's
// pictures of guidance come from this test).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/screen_bot.h"
#include "game/desk.h"
#include "game/fold_hints.h"
#include "game/fold_refusal.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/high_light.h"
#include "game/item.h"
#include "game/landing_mark.h"
#include "game/place.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/application.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

constexpr int kWidth = 540, kHeight = 1170;
constexpr Color kMustard{0.93f, 0.7f, 0.25f, 1};

class GuidanceScreenTest : public RenderTest {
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
    // Lets the screen bot play, undrawn, until `moment` holds (at most `frames` frames).
    bool PlayUntil(tidyfold::ScreenBot& bot, const std::function<bool()>& moment, int frames = 8000) {
        for (int i = 0; i < frames && !bot.done(); ++i) {
            if (moment()) return true;
            bot.BeforeFrame();
            Frame();
        }
        return moment();
    }
    static void Keep(const platform::gl::Image& image, const std::string& what) {
        const char* dir = std::getenv("TIDYFOLD_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        std::filesystem::create_directories(dir);
        image.WritePng((std::filesystem::path(dir) / (what + ".png")).string());
    }
    static Vec2 ScreenOf(Vec3 world) {
        const Vec3 s = platform::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Pixels near `at` (a square of `radius`) within `tolerance` of the colour.
    static int PixelsNear(const platform::gl::Image& image, Vec2 at, int radius, Color colour, float tolerance) {
        int n = 0;
        for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
            for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && Distance(image.AtScreen(x, y), colour) < tolerance) ++n;
        return n;
    }
    static FoldHints& Hints() { return *platform::FindObjectOfType<FoldHints>(); }
};

TEST_F(GuidanceScreenTest, TheLandingTrayGlowsWarmerThanTheOtherLitTray) {
    if (!session_) return;
    Build(3);  // level 4: a towel and a skirt, both for the trays that take anything
    tidyfold::ScreenBot bot(1);
    const auto mark = [] { return platform::FindObjectOfType<LandingMark>(); };
    ASSERT_TRUE(PlayUntil(bot, [&] { return mark() && platform::ObjectCast<Place>(mark()->landing()); }));
    const auto image = Render();
    Keep(image, "guidance-landing");
    const Place& landing = *platform::ObjectCast<Place>(mark()->landing());
    const Place* other = nullptr;
    for (const auto& place : GameManager::Instance().places)
        if (place.get() != &landing && HighLight::RendererOf(*place)->enabled()) other = place.get();
    ASSERT_NE(other, nullptr) << "the other tray that takes anything is lit too";
    // The trays' far rims, clear of the held item: warmer (redder against green) on the landing
    // one than on the other, which keeps the quieter yellow light.
    const auto warmth = [&](const Place& place) {
        const Vec2 rim = ScreenOf(place.transform().TransformPoint({0, 0.17f, 0.58f}));
        float sum = 0;
        int n = 0;
        for (int y = static_cast<int>(rim.y) - 3; y <= static_cast<int>(rim.y) + 3; ++y)
            for (int x = static_cast<int>(rim.x) - 30; x <= static_cast<int>(rim.x) + 30; ++x, ++n) {
                const Color c = image.AtScreen(x, y);
                sum += c.r - c.g;
            }
        return sum / static_cast<float>(n);
    };
    EXPECT_GT(warmth(landing), warmth(*other) + 0.08f);
}

TEST_F(GuidanceScreenTest, TheFirstDownSwipeIsShownByAnArrowOnItsPart) {
    if (!session_) return;
    Build(5);  // level 6: a long-sleeve shirt, then socks that fold down
    tidyfold::ScreenBot bot(1);
    ASSERT_TRUE(PlayUntil(bot, [&] {
        return Hints().hintedPart() && Hints().hintedDirection() == platform::Vec2i{0, 1} &&
               !FoldHints::Done(FoldHints::Gesture::SwipeDown);
    }));
    for (int i = 0; i < 12; ++i) Frame();  // part of the way through its slide
    const auto image = Render();
    Keep(image, "guidance-hint-down");
    const Vec2 at = ScreenOf(Hints().arrow->position() + Hints().arrow->forward() * 0.15f);
    EXPECT_GT(PixelsNear(image, at, 14, kMustard, 0.2f), 30) << "the arrow lies on the part";
    const Vec2 ahead = ScreenOf(Hints().arrow->position() + Hints().arrow->forward());
    EXPECT_LT(ahead.y, ScreenOf(Hints().arrow->position()).y) << "pointing down the screen";
}

TEST_F(GuidanceScreenTest, AWrongBranchIsAnsweredWithTheArrowOfTheMoveBack) {
    if (!session_) return;
    Build(9);  // level 10: a sweater, shorts whose legs may fold up too early, a towel
    tidyfold::ScreenBot bot(1);
    const auto shortsFolding = [] {
        const Desk* desk = GameManager::Instance().desk.get();
        const Item* item = desk ? desk->item.get() : nullptr;
        return item && item->GetName() == "Pants" && Hints().hintedPart() != nullptr;
    };
    ASSERT_TRUE(PlayUntil(bot, shortsFolding));
    FoldablePart& legs = *Hints().hintedPart();
    ASSERT_EQ(legs.GetName(), "Legs");
    // The wrong way: the legs up before they come together.
    Vec2 at = ScreenOf(Hints().arrow->position());
    platform::Input::SetPointer(true, at);
    Frame();
    for (int i = 0; i < 16; ++i) {
        at.y += 10;
        platform::Input::SetPointer(true, at);
        Frame();
    }
    platform::Input::SetPointer(false, at);
    for (int i = 0; i < 30 && legs.situation != "LegsUpFirst"; ++i) Frame();
    ASSERT_EQ(legs.situation, "LegsUpFirst");
    Frame();
    const auto image = Render(3);  // in the shake
    Keep(image, "guidance-wrong-branch");
    EXPECT_EQ(platform::FindObjectOfType<FoldRefusal>()->wrongFoldsAnswered(), 1);
    ASSERT_EQ(Hints().hintedPart(), &legs);
    EXPECT_EQ(Hints().hintedDirection(), (platform::Vec2i{0, 1})) << "the move back, down";
    const Vec2 arrow = ScreenOf(Hints().arrow->position() + Hints().arrow->forward() * 0.15f);
    EXPECT_GT(PixelsNear(image, arrow, 14, kMustard, 0.2f), 30);
}

}  // namespace
}  // namespace tidyfold_test
