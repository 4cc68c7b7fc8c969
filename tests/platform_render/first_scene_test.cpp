// The first scene as a player sees it: the room, the desk, the level's clothes and the tutorial
// where the main camera and the layout put them, and the desk lighting up under a held item.
#include <algorithm>

#include "game/desk.h"
#include "game/item.h"
#include "game/player.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/runtime/application.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

constexpr int kWidth = 540, kHeight = 1170;

// Colour without brightness: lighting changes how bright a surface is, not its hue.
Vec3 Chroma(Color c) {
    const float sum = std::max(c.r + c.g + c.b, 1e-3f);
    return {c.r / sum, c.g / sum, c.b / sum};
}

class FirstSceneTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
        OpenSession(kWidth, kHeight);
        if (!session_) return;
        platform::SceneManager::LoadSceneNow(0);
    }
    static Vec2 ScreenOf(Vec3 world) {
        const Vec3 p = platform::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static Color At(const platform::gl::Image& image, Vec2 screen) {
        return image.AtScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // The colour of the first mesh renderer in an object's hierarchy that draws now (switched
    // off highlights skipped), or of the first one at all.
    static Color MaterialColour(const platform::SceneObject& o, bool drawing = true) {
        for (auto* r : o.GetComponentsInChildren<platform::Renderer>())
            if ((r->enabled() || !drawing) && r->sharedMaterial()) return r->sharedMaterial()->mainColor();
        return Color::Clear();
    }
    // A press and release at a screen point, one frame each.
    void Tap(Vec2 at) {
        platform::Input::SetPointer(true, at);
        session_->RunFrame();
        platform::Input::SetPointer(false, at);
        session_->RunFrame();
    }
};

TEST_F(FirstSceneTest, DeskItemAndTutorialAreWhereTheCameraShowsThem) {
    if (!session_) return;
    const auto image = Render(2);
    ASSERT_NE(platform::Camera::main(), nullptr);

    // Not blank: many distinct colours across the picture.
    int changes = 0;
    for (int y = 0; y < kHeight; y += 10)
        for (int x = 10; x < kWidth; x += 10)
            if (Distance(image.AtScreen(x, y), image.AtScreen(x - 10, y)) > 0.05f) ++changes;
    EXPECT_GT(changes, 400);

    // The desk's top in the desk's colour.
    auto* desk = platform::FindObjectOfType<Desk>();
    ASSERT_NE(desk, nullptr);
    const Vec3 deskTop = desk->transform().position() + Vec3{0.6f, 0.41f, 0.3f};
    const Color deskPixel = At(image, ScreenOf(deskTop));
    const Color deskColour = MaterialColour(desk->sceneObject());
    EXPECT_LT((Chroma(deskPixel) - Chroma(deskColour)).Magnitude(), 0.06f) << Describe(deskPixel);

    // Each item of the level, in its cloth's colour, inside the picture.
    const auto items = platform::FindObjectsOfType<Item>();
    ASSERT_FALSE(items.empty());
    for (Item* item : items) {
        const Vec2 at = ScreenOf(item->transform().position() + Vec3{0, 0.06f, 0});
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, kWidth);
        ASSERT_GT(at.y, 0);
        ASSERT_LT(at.y, kHeight);
        const Color colour = MaterialColour(item->sceneObject());
        ASSERT_GT(colour.a, 0) << item->GetName() << " has no visible cloth";
        EXPECT_LT((Chroma(At(image, at)) - Chroma(colour)).Magnitude(), 0.06f)
            << item->GetName() << " " << Describe(At(image, at));
    }

    // The tutorial's text: light glyphs inside the panel's rectangle.
    auto* panel = platform::SceneObject::Find("TutorialPanel");
    ASSERT_NE(panel, nullptr);
    auto* hint = panel->GetComponentInChildren<platform::Text>();
    ASSERT_NE(hint, nullptr);
    const platform::Rect r = hint->screenRect();
    int ink = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            if (Distance(image.AtScreen(x, y), hint->color) < 0.25f) ++ink;
    EXPECT_GT(ink, 1500) << "the tutorial's glyphs";
}

TEST_F(FirstSceneTest, HeldUnfoldedItemLightsTheDesk) {
    if (!session_) return;
    Render(2);
    auto* desk = platform::FindObjectOfType<Desk>();
    ASSERT_NE(desk, nullptr);
    // A point on the highlight's glowing rim, just inside the desk's right edge.
    const Vec2 rim = ScreenOf(desk->transform().position() + Vec3{1.5f, 0.42f, 0});

    // The starting tap, away from the items.
    Tap({kWidth * 0.5f, kHeight * 0.62f});
    const Color before = At(Render(), rim);

    Item* item = platform::FindObjectsOfType<Item>().front();
    ASSERT_FALSE(item->placeable);
    platform::Input::SetPointer(true, ScreenOf(item->transform().position()));
    const auto image = Render();
    auto* player = platform::FindObjectOfType<Player>();
    ASSERT_TRUE(player->heldItem) << "the press picks the item";

    const Color after = At(image, rim);
    const Color glow = MaterialColour(*platform::SceneObject::Find("HighLight"), false);
    EXPECT_GT(Distance(after, before), 0.15f) << Describe(before) << " -> " << Describe(after);
    EXPECT_LT(Distance(after, glow), Distance(before, glow)) << "the pixel turns towards the highlight's colour";

    // Releasing anywhere but the desk puts the light out again.
    platform::Input::SetPointer(false, {10, 10});
    session_->RunFrame();
    EXPECT_LT(Distance(At(Render(), rim), before), 0.05f);
}

// A held item is drawn in front of the furniture: dragged over a tray of the wardrobe (the drag
// ray passes the switched-off place and meets the wardrobe behind it), the item shows at the
// drag point instead of disappearing behind the tray.
TEST_F(FirstSceneTest, AHeldItemOverTheWardrobeIsDrawnInFrontOfItsTrays) {
    if (!session_) return;
    Render(2);
    Tap({kWidth * 0.5f, kHeight * 0.62f});  // the starting tap, away from the items
    Item* item = platform::FindObjectsOfType<Item>().front();
    // A colour nothing in the room has, so that the item is told apart from a tray.
    for (auto* r : item->GetComponentsInChildren<platform::Renderer>(true))
        for (auto& m : r->materials())
            if (m) m->SetColor("_BaseColor", {0.1f, 0.25f, 0.95f, 1});
    platform::Input::SetPointer(true, ScreenOf(item->transform().position()));
    session_->RunFrame();
    ASSERT_TRUE(platform::FindObjectOfType<Player>()->heldItem);
    auto* tray = platform::SceneObject::Find("Place Any 1");
    ASSERT_NE(tray, nullptr);
    const Vec2 over = ScreenOf(tray->transform().position() + Vec3{0, 0.15f, 0});
    const float raise = static_cast<float>(kHeight) * 60.0f / 800.0f;  // the drag point above the finger
    platform::Input::SetPointer(true, {over.x, over.y - raise});
    const auto image = Render(3);
    // The drag ray passes the tray and meets the wardrobe's front behind the chest of trays.
    EXPECT_GT(item->transform().position().z, tray->transform().position().z + 0.5f);
    const Color seen = At(image, ScreenOf(item->transform().position()));
    EXPECT_GT(seen.b, seen.r + 0.25f) << "the held item is hidden: " << Describe(seen);
    platform::Input::SetPointer(false, {10, 10});
    session_->RunFrame();
}

}  // namespace
}  // namespace tidyfold_test
