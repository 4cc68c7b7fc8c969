// The generated meshes shipped under assets/meshes/ (unit shapes that scenes scale into
// furniture and clothes) load as assets and match what the generators make. Run with
// TIDYFOLD_WRITE_MESHES=1 to write them again after a generator changed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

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

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", std::fabs(v) < 5e-6f ? 0.0f : v);
    return text;
}

std::string ToJson(const Mesh& m) {
    std::ostringstream out;
    out << "{\"type\": \"Mesh\",\n \"vertices\": [";
    for (size_t i = 0; i < m.vertices.size(); ++i)
        out << (i ? "," : "") << "[" << Number(m.vertices[i].x) << "," << Number(m.vertices[i].y) << ","
            << Number(m.vertices[i].z) << "]";
    out << "],\n \"normals\": [";
    for (size_t i = 0; i < m.normals.size(); ++i)
        out << (i ? "," : "") << "[" << Number(m.normals[i].x) << "," << Number(m.normals[i].y) << ","
            << Number(m.normals[i].z) << "]";
    out << "],\n \"uv\": [";
    for (size_t i = 0; i < m.uv.size(); ++i)
        out << (i ? "," : "") << "[" << Number(m.uv[i].x) << "," << Number(m.uv[i].y) << "]";
    out << "],\n \"indices\": [";
    for (size_t i = 0; i < m.indices.size(); ++i) out << (i ? "," : "") << m.indices[i];
    out << "]}\n";
    return out.str();
}

TEST(ShippedMeshes, LoadAndMatchTheirGenerators) {
    const std::string saved = platform::Application::assetsPath();
    platform::Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
    platform::Assets::Clear();
    const bool write = std::getenv("TIDYFOLD_WRITE_MESHES") != nullptr;
    for (const auto& shipped : kShipped) {
        auto expected = shipped.make();
        if (write) {
            const auto full = std::filesystem::path(TIDYFOLD_ASSETS_DIR) / shipped.path;
            std::filesystem::create_directories(full.parent_path());
            std::ofstream(full) << ToJson(*expected);
        }
        auto* loaded = platform::Assets::Load<Mesh>(shipped.path);
        ASSERT_NE(loaded, nullptr) << shipped.path;
        EXPECT_EQ(loaded->Validate(), "") << shipped.path;
        ASSERT_EQ(loaded->vertices.size(), expected->vertices.size()) << shipped.path;
        ASSERT_EQ(loaded->indices, expected->indices) << shipped.path;
        for (size_t i = 0; i < expected->vertices.size(); ++i) {
            EXPECT_LT((loaded->vertices[i] - expected->vertices[i]).Magnitude(), 1e-4f) << shipped.path << " " << i;
            EXPECT_LT((loaded->normals[i] - expected->normals[i]).Magnitude(), 1e-4f) << shipped.path << " " << i;
        }
    }
    platform::Assets::Clear();
    platform::Application::setAssetsPath(saved);
}

}  // namespace
}  // namespace tidyfold_test
