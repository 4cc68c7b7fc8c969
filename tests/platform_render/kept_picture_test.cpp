// Without multisampling the renderer keeps the 3D scene's picture between frames and draws again
// only what changed (scene_damage.h). Whatever happens on the screen, a frame drawn that way
// must be the very picture a whole redraw gives: the shipped game played by the bot (drags,
// folds moving over the desk with their shadows, highlights that pulse, items stored, the won
// panel's confetti), and a box moving over a lit floor, at full resolution and in the scaled
// scene of a multisampled target (the web page's way when frames run over budget).
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/application.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

class KeptPictureTest : public RenderTest {
protected:
    // The frame drawn again on its kept picture, and drawn whole, compared pixel by pixel. (Drawn
    // again, since what the frame did after drawing, an object destroyed or a level loaded,
    // shows only now; a trace that the kept picture missed stays in it.)
    void ExpectSameAsWhole(const std::string& when) {
        auto& renderer = session_->renderer();
        renderer.RenderScene();
        renderer.RenderGui();
        const platform::gl::Image kept = session_->Read();
        renderer.RedrawSceneWhole();
        renderer.RenderScene();
        renderer.RenderGui();
        const platform::gl::Image whole = session_->Read();
        ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
        int differing = 0, firstAt = -1;
        for (size_t i = 0; i < kept.rgba.size(); ++i)
            if (kept.rgba[i] != whole.rgba[i]) {
                if (firstAt < 0) firstAt = static_cast<int>(i / 4);
                ++differing;
            }
        EXPECT_EQ(differing, 0) << when << ": first at x " << firstAt % kept.width << ", y " << firstAt / kept.width;
    }
};

TEST_F(KeptPictureTest, ThePlayedGameLooksAsIfEachFrameWereDrawnWhole) {
    platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
    platform::Preferences::Reload();
    OpenSession(270, 585, 0);
    if (!session_) return;
    platform::SceneManager::LoadSceneNow(0);
    tidyfold::AutoplayBot bot(1);
    for (int frame = 1; frame <= 420 && !HasFailure(); ++frame) {
        bot.BeforeFrame();
        session_->RunFrame();
        if (frame % 6 == 0) ExpectSameAsWhole("frame " + std::to_string(frame));
    }
}

class MovingBoxTest : public KeptPictureTest, public testing::WithParamInterface<int> {};

TEST_P(MovingBoxTest, ABoxMovingOverALitFloorLeavesNoTrace) {
    const bool scaled = GetParam() > 0;  // the samples of the target
    OpenSession(160, 160, GetParam());
    if (!session_) return;
    if (scaled) session_->renderer().SetSceneScale(0.6f);
    auto& cam = SceneObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 4, -4};
    cam.transform().LookAt({0, 0, 0});
    cam.AddComponent<platform::Camera>().fieldOfView = 60;
    auto solid = [](const char* name, Vec3 at, Vec3 size, Color colour) -> SceneObject& {
        auto& o = SceneObject::Create(name);
        o.transform().localPosition = at;
        auto material = std::make_unique<platform::Material>("Lit");
        material->SetColor("_BaseColor", colour);
        auto& added = platform::Assets::Add(std::string("m/") + name, std::move(material));
        auto mesh = Ref<platform::Mesh>(static_cast<platform::Mesh*>(
            &platform::Assets::Add(std::string("meshes/") + name, platform::MeshPrimitives::Box(size))));
        o.AddComponent<platform::MeshFilter>().sharedMesh = mesh;
        o.AddComponent<platform::MeshRenderer>().SetSharedMaterial(
            Ref<platform::Material>(static_cast<platform::Material*>(&added)));
        return o;
    };
    solid("floor", {0, -0.05f, 0}, {6, 0.1f, 6}, {0.8f, 0.7f, 0.6f, 1});
    solid("post", {-1, 0.5f, 1}, {0.3f, 1, 0.3f}, {0.3f, 0.5f, 0.8f, 1});
    auto& box = solid("box", {-2, 0.4f, 0}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.3f, 0.2f, 1});
    for (int step = 0; step < 24 && !HasFailure(); ++step) {
        box.transform().localPosition = {-2.0f + 0.18f * static_cast<float>(step),
                                         0.4f + 0.05f * static_cast<float>(step % 5), 0};
        session_->RunFrame();
        ExpectSameAsWhole("step " + std::to_string(step));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, MovingBoxTest, testing::Values(0, 4), [](const testing::TestParamInfo<int>& target) {
    return target.param ? "Scaled" : "FullResolution";
});

}  // namespace
}  // namespace tidyfold_test
