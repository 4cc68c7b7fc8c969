// Each room's first frame as a player sees it: the wardrobe's trays and the rug in the room's own
// colours, lit from the room's own angle, and each room's picture unlike the others'. Also the
// renderer following a scene's key light, and giving its own angle back without one.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/scene_pass.h"
#include "platform/render/key_light.h"
#include "platform/render/material.h"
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

constexpr int kWidth = 360, kHeight = 780;

Vec3 Chroma(Color c) {
    const float sum = std::max(c.r + c.g + c.b, 1e-3f);
    return {c.r / sum, c.g / sum, c.b / sum};
}

struct RoomLook {
    int levelsWon;  // the first level of the room
    const char* room;
    const char* rug;   // the room's own floor covering
    const char* tray;  // the material its trays wear
};
constexpr RoomLook kRooms[] = {{0, "Bedroom", "Rug", "wardrobe_tray"},
                               {20, "Laundry Room", "Bath Mat", "laundry_tray"},
                               {40, "Child's Room", "Round Rug", "child_tray"}};

class RoomsScreenTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
        platform::Preferences::Reload();
        OpenSession(kWidth, kHeight);
    }
    static Vec2 ScreenOf(Vec3 world) {
        const Vec3 p = platform::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static Color At(const platform::gl::Image& image, Vec3 world) {
        const Vec2 s = ScreenOf(world);
        return image.AtScreen(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static Color ColourOf(const std::string& object) {
        auto* renderer = platform::SceneObject::Find(object)->GetComponent<platform::MeshRenderer>();
        return renderer->sharedMaterial()->mainColor();
    }
};

TEST_F(RoomsScreenTest, EachRoomsFirstFrameShowsItsOwnTraysAndRugLitFromItsOwnAngle) {
    if (!session_) return;
    std::vector<platform::gl::Image> pictures;
    std::vector<Color> trays, rugs, rugColours;
    for (const RoomLook& look : kRooms) {
        SCOPED_TRACE(look.room);
        platform::Preferences::SetInt("Level", look.levelsWon);
        platform::SceneManager::LoadSceneNow(0);
        pictures.push_back(Render(2));
        const auto& image = pictures.back();
        if (const char* dir = std::getenv("TIDYFOLD_SCREENSHOT_DIR"); dir && *dir) {
            std::filesystem::create_directories(dir);
            image.WritePng((std::filesystem::path(dir) / (std::string("room-") + look.room + ".png")).string());
        }
        const auto* key = platform::KeyLight::main();
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->GetName(), look.room);
        const Vec3 travel = key->TravelOr({});
        EXPECT_LT((session_->renderer().light().direction - travel).Magnitude(), 1e-5f) << "lit from the room's angle";

        auto* tray = platform::SceneObject::Find("Place Any 2")->transform().Find("Tray");
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->GetComponent<platform::MeshRenderer>()->sharedMaterial()->GetName(), look.tray);
        // A corner of the tray's top, clear of its icon; a point of the rug clear of the clothes.
        trays.push_back(At(image, tray->position() + Vec3{0.48f, 0.16f, -0.45f}));
        rugs.push_back(At(image, platform::SceneObject::Find(look.rug)->transform().position() + Vec3{2.2f, 0.02f, 0}));
        rugColours.push_back(ColourOf(look.rug));
        EXPECT_LT((Chroma(trays.back()) - Chroma(ColourOf("Tray"))).Magnitude(), 0.05f) << Describe(trays.back());
    }
    // Each room's rug in its own colour (its hue, whatever the light), and the trays unlike each other's.
    for (size_t r = 0; r < std::size(kRooms); ++r) {
        SCOPED_TRACE(kRooms[r].room);
        EXPECT_LT((Chroma(rugs[r]) - Chroma(rugColours[r])).Magnitude(), 0.06f) << Describe(rugs[r]);
        for (size_t other = r + 1; other < std::size(kRooms); ++other) {
            EXPECT_GT(Distance(trays[r], trays[other]), 0.08f) << Describe(trays[r]) << " " << Describe(trays[other]);
        }
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < kHeight; y += 6)
                for (int x = 0; x < kWidth; x += 6)
                    if (Distance(pictures[a].AtScreen(x, y), pictures[b].AtScreen(x, y)) > 0.08f) ++differ;
            EXPECT_GT(differ, (kWidth / 6) * (kHeight / 6) / 4) << "rooms " << a << " and " << b << " look alike";
        }
}

TEST_F(RoomsScreenTest, TheRendererFollowsAScenesKeyLightAndGivesItsOwnAngleBackWithoutOne) {
    if (!session_) return;
    auto& light = session_->renderer().light();
    const Vec3 own = light.direction;
    auto& lamp = platform::SceneObject::Create("Key").AddComponent<platform::KeyLight>();
    lamp.direction = {0, -2, 0};
    session_->RunFrame();
    EXPECT_LT((light.direction - Vec3{0, -1, 0}).Magnitude(), 1e-6f);
    lamp.direction = {0, 1, 0};  // from below: ignored, the renderer's own angle stands
    session_->RunFrame();
    EXPECT_LT((light.direction - own).Magnitude(), 1e-6f);
    lamp.direction = {1, -1, 0};
    session_->RunFrame();
    lamp.sceneObject().SetActive(false);
    session_->RunFrame();
    EXPECT_LT((light.direction - own).Magnitude(), 1e-6f) << "the scene's light gone, the renderer's own angle back";
}

}  // namespace
}  // namespace tidyfold_test
