// Drawing only changes (the browser's way): the renderer's own settings are inputs of the
// picture as well, and a skinned mesh's GPU copy follows the mesh's triangles and uv.
#include <memory>
#include <string>

#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl/scene_pass.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/assets.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

class RedrawRenderer : public RenderTest {
protected:
    // A camera looking at a unit quad that fills its view, an unlit red disc on it (outside the
    // disc, where the image is clear, nothing is drawn), drawn until nothing changes any more.
    void SetUpScene() {
        OpenSession(64, 64, 0);
        if (!session_) return;
        session_->renderer().SetDrawOnlyChanges(true);
        auto& camera = SceneObject::Create("Main Camera").AddComponent<platform::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 0.5f;
        camera.backgroundColor = Color::Black();
        camera.transform().localPosition = {0, 0, -5};
        auto quad = platform::MeshPrimitives::Quad();
        quad->AddBlendShape("Push", std::vector<Vec3>(quad->vertices.size(), Vec3{0, 0, 0.1f}));
        mesh = &static_cast<platform::Mesh&>(platform::Assets::Add("meshes/sheet", std::move(quad)));
        auto& material = static_cast<platform::Material&>(
            platform::Assets::Add("materials/sheet", std::make_unique<platform::Material>("Unlit")));
        material.colors.push_back({"_BaseColor", Color::Red()});
        material.textures.push_back({"_BaseMap", "shape:disc"});
        sheet = &SceneObject::Create("Sheet").AddComponent<platform::SkinnedMeshRenderer>();
        sheet->sharedMesh = mesh;
        sheet->SetSharedMaterial(&material);
        sheet->SetBlendShapeWeight(0, 50);  // drawn from the renderer's own copy
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 10 && (i < 2 || session_->renderer().drewLastFrame()); ++i) session_->RunFrame();
        ASSERT_FALSE(session_->renderer().drewLastFrame()) << "nothing changes: nothing drawn";
    }
    Color At(const platform::gl::Image& image, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f, 1};
    }
    platform::Mesh* mesh = nullptr;
    platform::SkinnedMeshRenderer* sheet = nullptr;
};

TEST_F(RedrawRenderer, TheLightAndTheScenesResolutionAreFramesToDraw) {
    SetUpScene();
    if (!session_) return;
    auto& renderer = session_->renderer();
    const std::pair<std::string, std::function<void()>> edits[] = {
        {"light colour",
         [&] {
             renderer.light().color = {1, 1, 1};
         }},
        {"light direction",
         [&] {
             renderer.light().direction = Vec3{0, -1, 0};
         }},
        {"shadow strength", [&] { renderer.light().shadowStrength = 0.2f; }},
        {"scene scale", [&] { renderer.SetSceneScale(0.5f); }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        edit();
        session_->RunFrame();
        EXPECT_TRUE(renderer.drewLastFrame());
        Settle();
    }
}

TEST_F(RedrawRenderer, ASkinnedMeshsCopyFollowsItsUvAndTriangles) {
    SetUpScene();
    if (!session_) return;
    // Every vertex samples the disc's clear corner: nothing is drawn; then its middle: all red.
    mesh->uv = std::vector<Vec2>(mesh->vertices.size(), Vec2{0, 0});
    const platform::gl::Image clear = Render();
    ASSERT_LT(At(clear, 32, 32).r, 0.2f);
    mesh->uv = std::vector<Vec2>(mesh->vertices.size(), Vec2{0.5f, 0.5f});
    const platform::gl::Image filled = Render();
    EXPECT_GT(At(filled, 2, 2).r, 0.5f);
    EXPECT_GT(At(filled, 61, 61).r, 0.5f);

    // Its first triangle alone, edited in place: half of the view goes black.
    mesh->indices[3] = mesh->indices[4] = mesh->indices[5] = mesh->indices[0];
    mesh->MarkChanged();
    const platform::gl::Image half = Render();
    // Whichever way the quad is split, one of its diagonals now ends in a drawn and a bare corner.
    const auto red = [&](int x, int y) { return At(half, x, y).r > 0.5f; };
    EXPECT_TRUE(red(2, 2) != red(61, 61) || red(2, 61) != red(61, 2));
    EXPECT_TRUE(red(2, 2) || red(61, 61) || red(2, 61) || red(61, 2)) << "the triangle left is drawn";
}

}  // namespace
}  // namespace tidyfold_test
