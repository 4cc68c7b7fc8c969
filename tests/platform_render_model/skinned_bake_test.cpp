// The blended mesh of a skinned renderer: baked once per change of weights or mesh, with its
// normals and bounds, and at any weights for checks.
#include "support/engine_test.h"

#include "platform/object/scene_object.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/assets.h"

using namespace platform;

namespace {

// A flat strip along x (normals up) whose "Bend" lifts its far end into a quarter circle.
class SkinnedBake : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto strip = std::make_unique<Mesh>();
        const int columns = 9;
        std::vector<Vec3> bend, bendNormals;
        for (int i = 0; i < columns; ++i) {
            const float x = static_cast<float>(i) / (columns - 1);
            const float angle = x * 1.5707964f;  // the strip rolls up to a quarter turn
            const Vec3 bent{std::sin(angle) / 1.5707964f, (1 - std::cos(angle)) / 1.5707964f, 0};
            const Vec3 normal{-std::sin(angle), std::cos(angle), 0};
            for (float z : {0.0f, 1.0f}) {
                strip->vertices.push_back({x, 0, z});
                strip->normals.push_back({0, 1, 0});
                bend.push_back(Vec3{bent.x, bent.y, z} - Vec3{x, 0, z});
                bendNormals.push_back(normal - Vec3{0, 1, 0});
            }
        }
        for (uint32_t i = 0; i + 1 < columns; ++i) {
            const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            strip->indices.insert(strip->indices.end(), {a, b, c, c, b, d});
        }
        strip->AddBlendShape("Bend", bend, bendNormals);
        strip->AddBlendShape("BendNoNormals", bend);
        mesh = &static_cast<Mesh&>(Assets::Add("meshes/strip", std::move(strip)));
        renderer = &SceneObject::Create("Sleeve").AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = mesh;
    }
    Mesh* mesh = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedBake, BakesOnlyWhenAWeightOrTheMeshChanged) {
    const BlendedMesh& rest = renderer->blended();
    EXPECT_EQ(rest.vertices, mesh->vertices);
    EXPECT_EQ(rest.bounds, mesh->bounds());
    const uint64_t first = renderer->blendedVersion();
    renderer->blended();
    EXPECT_EQ(renderer->blendedVersion(), first) << "nothing changed: no bake";

    renderer->SetBlendShapeWeight(0, 100);
    renderer->blended();
    const uint64_t bent = renderer->blendedVersion();
    EXPECT_NE(bent, first);
    renderer->SetBlendShapeWeight(0, 100);  // the same value again
    renderer->blended();
    EXPECT_EQ(renderer->blendedVersion(), bent);

    mesh->vertices = std::vector<Vec3>(mesh->vertices);  // new storage: a changed mesh
    renderer->blended();
    EXPECT_NE(renderer->blendedVersion(), bent);
    const uint64_t edited = renderer->blendedVersion();
    renderer->MarkMeshChanged();
    renderer->blended();
    EXPECT_NE(renderer->blendedVersion(), edited);
}

TEST_F(SkinnedBake, NormalsBlendFromTheirOffsetsOrFollowTheBentTriangles) {
    for (int shape : {0, 1}) {
        SCOPED_TRACE(mesh->GetBlendShapeName(shape));
        renderer->blendShapeWeights = {};
        renderer->SetBlendShapeWeight(shape, 100);
        const BlendedMesh& b = renderer->blended();
        ASSERT_EQ(b.normals.size(), mesh->vertices.size());
        // The far end stands up: its normal turns to -x; the near end stays flat (up).
        const Vec3 farEnd = b.normals[b.normals.size() - 1], nearEnd = b.normals[0];
        EXPECT_LT(farEnd.x, -0.85f);
        EXPECT_NEAR(farEnd.Magnitude(), 1, 1e-4f);
        EXPECT_GT(nearEnd.y, 0.95f);
        EXPECT_NEAR(b.bounds.max().y, 1 / 1.5707964f, 1e-4f) << "the bounds follow the blended vertices";
    }
}

TEST_F(SkinnedBake, BlendAtAnyWeightsLeavesTheRendererAlone) {
    BlendedMesh half;
    const float weights[] = {50, 0};
    SkinnedMeshRenderer::Blend(*mesh, weights, half);
    EXPECT_NEAR(half.vertices.back().y, 0.5f / 1.5707964f, 1e-4f);
    EXPECT_GT(half.bounds.size.y, 0.3f);
    EXPECT_FALSE(renderer->HasWeightedShapes());
    EXPECT_EQ(renderer->localBounds(), mesh->bounds());

    // Shapes add up: the two bends at 50 each reach as far as one at 100.
    BlendedMesh sum, full;
    const float both[] = {50, 50}, one[] = {100};
    SkinnedMeshRenderer::Blend(*mesh, both, sum);
    SkinnedMeshRenderer::Blend(*mesh, one, full);
    for (size_t v = 0; v < sum.vertices.size(); ++v) EXPECT_LT((sum.vertices[v] - full.vertices[v]).Magnitude(), 1e-5f);
}

}  // namespace
