// The generated meshes shipped under assets/meshes/ (unit shapes that scenes scale into
// furniture and clothes, each a file naming a generator and its parameters) load as assets and
// match what the generators make with the parameters the scenes were built for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/mesh_primitives.h"
#include "platform/runtime/application.h"
#include "platform/scene/assets.h"

namespace tidyfold_test {
namespace {

using platform::Mesh;
using platform::MeshPrimitives;
using platform::Vec3;

struct Shipped {
    const char* path;
    std::function<std::unique_ptr<Mesh>()> make;
};

const Shipped kShipped[] = {
    {"meshes/box.json", [] { return MeshPrimitives::Box(); }},
    {"meshes/rounded_box.json", [] { return MeshPrimitives::RoundedBox(Vec3::One(), 0.12f, 2); }},
    {"meshes/soft_box.json", [] { return MeshPrimitives::RoundedBox(Vec3::One(), 0.35f, 3); }},
    {"meshes/ball.json", [] { return MeshPrimitives::RoundedBox(Vec3::One(), 0.5f, 4); }},
    {"meshes/cylinder.json", [] { return MeshPrimitives::Cylinder(0.5f, 1.0f, 20); }},
    {"meshes/quad.json",
     [] {
         return MeshPrimitives::Quad({1, 1});
     }},
};

TEST(ShippedMeshes, LoadAndMatchTheirGenerators) {
    const std::string saved = platform::Application::assetsPath();
    platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
    platform::Assets::Clear();
    for (const auto& shipped : kShipped) {
        auto expected = shipped.make();
        auto* loaded = platform::Assets::Load<Mesh>(shipped.path);
        ASSERT_NE(loaded, nullptr) << shipped.path;
        EXPECT_EQ(loaded->Validate(), "") << shipped.path;
        ASSERT_EQ(loaded->vertices.size(), expected->vertices.size()) << shipped.path;
        ASSERT_EQ(loaded->indices, expected->indices) << shipped.path;
        for (size_t i = 0; i < expected->vertices.size(); ++i) {
            EXPECT_LT((loaded->vertices[i] - expected->vertices[i]).Magnitude(), 1e-4f) << shipped.path << " " << i;
            EXPECT_LT((loaded->normals[i] - expected->normals[i]).Magnitude(), 1e-4f) << shipped.path << " " << i;
            EXPECT_LT((loaded->uv[i] - expected->uv[i]).Magnitude(), 1e-4f) << shipped.path << " " << i;
        }
    }
    platform::Assets::Clear();
    platform::Application::setAssetsPath(saved);
}

}  // namespace
}  // namespace tidyfold_test
