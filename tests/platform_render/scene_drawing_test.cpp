// The 3D scene as the main camera sees it: lit meshes in their material colours, toggled
// highlight renderers, see-through materials, sprites and particles, and patterns that wait for
// the first picture.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/assets.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::Quat;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

class SceneDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        OpenSession(200, 200);
        if (!session_) return;
        auto& cam = SceneObject::Create("Main Camera");
        cam.tag = "MainCamera";
        auto& camera = cam.AddComponent<platform::Camera>();
        camera.backgroundColor = kSky;
        camera.fieldOfView = 60;
    }
    Ref<platform::Material> MakeMaterial(const std::string& path, const char* shader, Color color) {
        auto material = std::make_unique<platform::Material>(shader);
        material->SetColor("_BaseColor", color);
        return Ref<platform::Material>(static_cast<platform::Material*>(&platform::Assets::Add(path, std::move(material))));
    }
    platform::MeshRenderer& Box(const char* name, Vec3 position, Vec3 size, Ref<platform::Material> material) {
        auto& o = SceneObject::Create(name);
        o.transform().localPosition = position;
        auto mesh = Ref<platform::Mesh>(static_cast<platform::Mesh*>(
            &platform::Assets::Add(std::string("meshes/") + name, platform::MeshPrimitives::Box(size))));
        o.AddComponent<platform::MeshFilter>().sharedMesh = mesh;
        auto& r = o.AddComponent<platform::MeshRenderer>();
        r.SetSharedMaterial(material);
        return r;
    }
    static constexpr Color kSky{0.2f, 0.3f, 0.5f, 1};
};

TEST_F(SceneDrawingTest, LitMeshShowsItsColourWhereTheCameraLooks) {
    if (!session_) return;
    Box("crate", {0, 0, 5}, {2, 2, 2}, MakeMaterial("m/red", "Lit", {0.9f, 0.1f, 0.1f, 1}));
    const auto image = Render();
    const Color centre = image.AtScreen(100, 100);
    EXPECT_GT(centre.r, 0.4f) << Describe(centre);
    EXPECT_LT(centre.g, 0.25f) << Describe(centre);
    EXPECT_LT(Distance(image.AtScreen(5, 5), kSky), 0.02f) << "the corner shows the background";
    // Lit faces are shaded, not flat: the face toward the camera is darker than full colour
    // but brighter than the ambient alone would make it.
    EXPECT_LT(centre.r, 0.99f);
}

// The largest colour distance between two pictures of the same size.
float MostDifferent(const platform::gl::Image& a, const platform::gl::Image& b) {
    float most = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) most = std::max(most, Distance(a.AtScreen(x, y), b.AtScreen(x, y)));
    return most;
}

TEST_F(SceneDrawingTest, AWaitingPatternDrawsPlainFirstThenAsAtOnce) {
    if (!session_) return;
    auto rug = MakeMaterial("m/rug", "Lit", {0.8f, 0.5f, 0.4f, 1});
    auto& floor = Box("rug", {0, -0.5f, 4}, {4, 0.1f, 4}, MakeMaterial("m/plain", "Lit", {0.8f, 0.5f, 0.4f, 1}));
    const auto plain = Render();
    rug->SetTexture("_BaseMap", "pattern:rug");
    floor.SetSharedMaterial(rug);
    const auto atOnce = Render();
    ASSERT_GT(MostDifferent(plain, atOnce), 0.05f) << "the rug's border shows";

    session_.reset();  // a new renderer: no pattern made yet
    OpenSession(200, 200);
    ASSERT_TRUE(session_);
    session_->renderer().SetShaderVariantsWait(true);
    EXPECT_LT(MostDifferent(Render(), plain), 0.02f) << "the first picture does not wait for the pattern";
    EXPECT_LT(MostDifferent(Render(2), atOnce), 0.02f) << "the next frames draw it as it is at once";
}

TEST_F(SceneDrawingTest, DisabledRendererIsNotDrawnAndEnablingItShowsIt) {
    if (!session_) return;
    auto& highlight = Box("highlight", {0, 0, 5}, {2, 2, 0.1f}, MakeMaterial("m/glow", "Unlit", {1, 0.9f, 0.2f, 0.7f}));
    highlight.SetEnabled(false);
    EXPECT_LT(Distance(Render().AtScreen(100, 100), kSky), 0.02f);
    highlight.SetEnabled(true);
    const Color c = Render().AtScreen(100, 100);
    // 70 % glow over the background.
    const Color expected = Color::Lerp(kSky, {1, 0.9f, 0.2f, 1}, 0.7f);
    EXPECT_LT(Distance(c, expected), 0.03f) << Describe(c);
    // Inactive objects are not drawn either.
    highlight.sceneObject().SetActive(false);
    EXPECT_LT(Distance(Render().AtScreen(100, 100), kSky), 0.02f);
}

TEST_F(SceneDrawingTest, SeeThroughSurfacesBlendOverSolidOnesInAnyOrder) {
    if (!session_) return;
    // The glass is created before the wall behind it; it must still show the wall through it.
    Box("glass", {0, 0, 4}, {2, 2, 0.1f}, MakeMaterial("m/glass", "Unlit", {1, 1, 1, 0.5f}));
    Box("wall", {0, 0, 8}, {6, 6, 0.1f}, MakeMaterial("m/wall", "Unlit", {0, 0, 1, 1}));
    const Color c = Render().AtScreen(100, 100);
    EXPECT_LT(Distance(c, {0.5f, 0.5f, 1, 1}), 0.03f) << Describe(c);
}

TEST_F(SceneDrawingTest, SpritesAndParticlesAreDrawn) {
    if (!session_) return;
    WriteAsset("images/dot.png", "");  // unreadable: drawn as plain white, and logged
    auto& sprite = SceneObject::Create("hint");
    sprite.transform().localPosition = {0, 0, 3};
    auto& s = sprite.AddComponent<platform::SpriteRenderer>();
    s.sprite = "images/dot.png";
    s.color = {0, 1, 0, 1};
    sprite.transform().localScale = {25, 25, 1};  // the 4-pixel stand-in is 0.04 units wide
    Color c = Render().AtScreen(100, 100);
    EXPECT_LT(Distance(c, Color::Green()), 0.05f) << Describe(c);
    sprite.SetActive(false);

    auto& emitter = SceneObject::Create("sparkles");
    emitter.transform().localPosition = {0, 0, 5};
    auto& ps = emitter.AddComponent<platform::ParticleSystem>();
    ps.startColor = {1, 1, 0, 1};
    ps.startSpeed = 0;
    ps.startSize = 3;
    ps.rateOverTime = 0;
    ps.Emit(1);
    c = Render().AtScreen(100, 100);
    EXPECT_GT(c.r, 0.8f) << Describe(c);
    EXPECT_GT(c.g, 0.8f) << Describe(c);
    EXPECT_LT(c.b, 0.3f) << Describe(c);
}

// An image file under the assets folder is read the right way up: its top row at the top.
TEST_F(SceneDrawingTest, SpriteShowsAnImageFileTheRightWayUp) {
    if (!session_) return;
    platform::gl::Image picture{2, 2, {}};
    for (const Color c : {Color::Red(), Color::Red(), Color::Blue(), Color::Blue()})  // top row first
        for (const float v : {c.r, c.g, c.b, c.a}) picture.rgba.push_back(static_cast<uint8_t>(v * 255));
    std::filesystem::create_directories(root_ / "assets/images");
    ASSERT_TRUE(picture.WritePng((root_ / "assets/images/flag.png").string()));
    auto& sprite = SceneObject::Create("flag");
    sprite.transform().localPosition = {0, 0, 3};
    sprite.transform().localScale = {100, 100, 1};  // 2 pixels: 0.02 units
    sprite.AddComponent<platform::SpriteRenderer>().sprite = "images/flag.png";
    const auto image = Render();
    EXPECT_LT(Distance(image.AtScreen(100, 130), Color::Red()), 0.05f) << Describe(image.AtScreen(100, 130));
    EXPECT_LT(Distance(image.AtScreen(100, 70), Color::Blue()), 0.05f) << Describe(image.AtScreen(100, 70));
}

// Cameras draw in ascending depth, those of equal depth in the order they were made: the first
// clears to its background, the later ones draw over it.
TEST_F(SceneDrawingTest, TheLowestCameraClearsAndTheOthersDrawOverIt) {
    if (!session_) return;
    Box("crate", {0, 0, 5}, {2, 2, 2}, MakeMaterial("m/red", "Unlit", Color::Red()));
    auto& overlay = SceneObject::Create("Overlay Camera").AddComponent<platform::Camera>();
    overlay.backgroundColor = Color::Green();
    const auto sameDepth = Render();
    EXPECT_LT(Distance(sameDepth.AtScreen(5, 5), kSky), 0.03f) << Describe(sameDepth.AtScreen(5, 5));
    overlay.depth = -2;  // below the main camera's -1
    const auto overlayFirst = Render();
    EXPECT_LT(Distance(overlayFirst.AtScreen(5, 5), Color::Green()), 0.03f) << Describe(overlayFirst.AtScreen(5, 5));
    EXPECT_LT(Distance(overlayFirst.AtScreen(100, 100), Color::Red()), 0.03f) << Describe(overlayFirst.AtScreen(100, 100));
}

// A renderer drawn in front shows through whatever stands between it and the camera, while its
// own surfaces still hide each other: the held shirt over the lamp, in front of the wardrobe.
TEST_F(SceneDrawingTest, RendererDrawnInFrontShowsThroughWhatStandsBeforeIt) {
    if (!session_) return;
    Box("wall", {0, 0, 4}, {3, 3, 0.2f}, MakeMaterial("m/wall", "Unlit", {0.9f, 0.9f, 0.9f, 1}));
    auto& far = Box("far", {0, 0, 7}, {1, 1, 0.2f}, MakeMaterial("m/far", "Unlit", {0.1f, 0.8f, 0.1f, 1}));
    auto& back = Box("back", {0.6f, 0, 7.5f}, {1, 1, 0.2f}, MakeMaterial("m/back", "Unlit", {0.8f, 0.1f, 0.1f, 1}));
    const Color hidden = Render().AtScreen(100, 100);
    EXPECT_LT(Distance(hidden, {0.9f, 0.9f, 0.9f, 1}), 0.03f) << "behind the wall: " << Describe(hidden);
    far.drawInFront = true;
    back.drawInFront = true;
    const auto image = Render();
    EXPECT_LT(Distance(image.AtScreen(100, 100), {0.1f, 0.8f, 0.1f, 1}), 0.03f) << Describe(image.AtScreen(100, 100));
    // The red box lies behind the green one: where they overlap, green; beside it, red.
    const int overlapX = 100 + 6, besideX = 100 + 18;
    EXPECT_LT(Distance(image.AtScreen(overlapX, 100), {0.1f, 0.8f, 0.1f, 1}), 0.03f)
        << Describe(image.AtScreen(overlapX, 100));
    EXPECT_LT(Distance(image.AtScreen(besideX, 100), {0.8f, 0.1f, 0.1f, 1}), 0.03f)
        << Describe(image.AtScreen(besideX, 100));
}

// What the player holds lies where the drop's ray meets the room, under the desk top at times:
// drawn in front, it is drawn in full light, not in the shadow of what stands over it.
TEST_F(SceneDrawingTest, ARendererDrawnInFrontIsLitAsInTheOpenUnderWhatShadowsIt) {
    if (!session_) return;
    auto& cam = *SceneObject::Find("Main Camera");
    cam.transform().localPosition = {0, 8, 0};
    cam.transform().localRotation = Quat::Euler(90, 0, 0);  // looking down
    Box("floor", {0, -0.05f, 0}, {12, 0.1f, 12}, MakeMaterial("m/floor", "Lit", {0.8f, 0.8f, 0.8f, 1}));
    auto& held = Box("held", {0, 0.3f, 0}, {1, 0.2f, 1}, MakeMaterial("m/held", "Lit", {0.9f, 0.6f, 0.2f, 1}));
    held.drawInFront = true;
    const Color open = Render().AtScreen(100, 100);
    Box("desk top", {0, 2, 0}, {6, 0.2f, 6}, MakeMaterial("m/desk", "Lit", {0.5f, 0.35f, 0.2f, 1}));
    const auto image = Render();
    const Color under = image.AtScreen(100, 100);
    EXPECT_LT(Distance(under, open), 0.03f)
        << "in front and under the desk top: " << Describe(under) << ", in the open " << Describe(open);
}

}  // namespace
}  // namespace tidyfold_test
