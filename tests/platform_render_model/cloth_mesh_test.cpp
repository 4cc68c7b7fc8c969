// ClothMesh: the slab made from its outline faces outwards and bends over its fold lines as
// cloth does: flat at the start, an arc part-way, exactly one layer up at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/cloth_mesh.h"
#include "platform/render/skinned_mesh_renderer.h"

using namespace platform;

namespace {

constexpr float kT = 0.02f;

// A strip 1 m along x and 0.4 m along z whose right half folds over onto the left half.
ClothMesh Strip() {
    ClothMesh m;
    m.thickness = kT;
    m.columns = {{-0.5f, -0.2f, 0.2f}, {0.5f, -0.2f, 0.2f}};
    for (int i = 1; i < 50; ++i) m.xGrid.push_back(-0.5f + 0.02f * static_cast<float>(i));
    m.zGrid = {-0.1f, 0.0f, 0.1f};
    m.folds = {ClothFold{"Over", "", {0, 0}, {1, 0}, kT, kT, kT + 0.001f, 6}};
    return m;
}

TEST(ClothMesh, MakesAClosedSlabThatFacesOutwards) {
    ClothMesh m = Strip();
    ASSERT_EQ(m.Generate(), "");
    ASSERT_EQ(m.Validate(), "");
    const Bounds b = m.bounds();
    EXPECT_NEAR(b.min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.max().y, kT, 1e-5f);
    EXPECT_GT(b.size.x, 1.0f + 0.8f * kT) << "the rounded rim stands out about half a thickness";
    EXPECT_LE(b.size.x, 1.0f + kT + 1e-5f);
    // Outward facing: every triangle's face normal points away from the slab's middle plane or
    // out of its outline.
    const Vec3 middle{0, kT / 2, 0};
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]], c1 = m.vertices[m.indices[t + 1]], c2 = m.vertices[m.indices[t + 2]];
        Vec3 face = Vec3::Cross(c1 - a, c2 - a);
        Vec3 centre = (a + c1 + c2) / 3;
        Vec3 out = centre - middle;
        if (std::fabs(centre.x) < 0.49f && std::fabs(centre.z) < 0.19f) out = {0, out.y, 0};
        EXPECT_GT(Vec3::Dot(face, out), 0.0f) << "triangle " << t / 3;
    }
    EXPECT_EQ(m.blendShapeCount(), 6);
    EXPECT_EQ(m.GetBlendShapeIndex("Over_6"), 5);
}

TEST(ClothMesh, AFoldLiftsTheFlapInAnArcAndLaysItOneLayerUp) {
    ClothMesh m = Strip();
    ASSERT_EQ(m.Generate(), "");
    for (float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(share);
        auto pose = m.FoldPose("Over", share);
        ASSERT_EQ(pose.size(), m.vertices.size());
        float lowest = 1, highest = -1, reach = -1;
        for (size_t v = 0; v < pose.size(); ++v) {
            // Nothing moves down, and the base half stays where it was.
            EXPECT_GE(pose[v].y, m.vertices[v].y - 1e-5f);
            if (m.vertices[v].x <= 0) {
                EXPECT_EQ(pose[v], m.vertices[v]);
            }
            if (m.vertices[v].x > 0.05f) {
                lowest = std::min(lowest, pose[v].y);
                highest = std::max(highest, pose[v].y);
                reach = std::max(reach, pose[v].x);
            }
        }
        if (share == 0.5f) {
            EXPECT_GT(highest, 0.3f) << "the flap stands up";
            EXPECT_LT(reach, 0.45f) << "and curls: not a board standing straight";
        }
        if (share == 1.0f) {
            EXPECT_NEAR(lowest, kT + 0.001f, 2e-4f) << "the flap rests on the half it covers";
            EXPECT_LT(highest, 2 * kT + 0.002f);
            EXPECT_LT(reach, 0.0f) << "all of it over the other half";
        }
    }
}

TEST(ClothMesh, AFoldAfterAnotherStartsFromItsEndAndUnknownFoldsAreRefused) {
    ClothMesh m = Strip();
    m.folds.push_back(
        ClothFold{"Again", "Over", {-0.25f, 0}, {-1, 0}, 2 * kT + 0.001f, 2 * kT + 0.001f, 2 * kT + 0.002f, 6});
    ASSERT_EQ(m.Generate(), "");
    auto over = m.FoldPose("Over", 1.0f);
    auto again = m.FoldPose("Again", 0.0f);
    EXPECT_EQ(over, again);
    const auto& first = m.blendShapes[static_cast<size_t>(m.GetBlendShapeIndex("Over_6"))].deltaVertices;
    for (size_t v = 0; v < first.size(); ++v) EXPECT_LT((m.vertices[v] + first[v] - over[v]).Magnitude(), 1e-5f);

    ClothMesh bad = Strip();
    bad.folds[0].after = "Missing";
    EXPECT_NE(bad.Generate().find("Missing"), std::string::npos);
    EXPECT_TRUE(bad.vertices.size() > 0 || bad.Validate().empty());
    ClothMesh backwards = Strip();
    backwards.columns = {{0.5f, -0.2f, 0.2f}, {-0.5f, -0.2f, 0.2f}};
    EXPECT_NE(backwards.Generate(), "");
}

// Loaded from a file, a cloth names its blend shapes at once and makes their offsets when first
// needed: a bake that weighs a shape, or the frame loop's step after the first frame. They come
// out as Generate makes them.
TEST(ClothMesh, LoadedItsBlendShapeOffsetsWaitUntilFirstNeededAndComeOutTheSame) {
    auto twoFolds = [] {
        ClothMesh m = Strip();
        m.folds.push_back(
            ClothFold{"Again", "Over", {-0.25f, 0}, {-1, 0}, 2 * kT + 0.001f, 2 * kT + 0.001f, 2 * kT + 0.002f, 6});
        return m;
    };
    ClothMesh now = twoFolds(), later = twoFolds(), inLoop = twoFolds();
    ASSERT_EQ(now.Generate(), "");
    EXPECT_FALSE(now.blendShapeOffsetsWaiting());
    ASSERT_EQ(later.FinishLoading(), "");
    ASSERT_EQ(inLoop.FinishLoading(), "");
    EXPECT_EQ(later.vertices, now.vertices);
    EXPECT_EQ(later.normals, now.normals);
    ASSERT_EQ(later.blendShapeCount(), 12);
    EXPECT_EQ(later.GetBlendShapeIndex("Again_3"), now.GetBlendShapeIndex("Again_3"));
    EXPECT_TRUE(later.blendShapeOffsetsWaiting());
    EXPECT_TRUE(later.blendShapes[0].deltaVertices.empty());
    EXPECT_EQ(later.Validate(), "") << "offsets still to be made fit";

    std::vector<float> weights(12, 0.0f);
    BlendedMesh flat, bent, expected;
    SkinnedMeshRenderer::Blend(later, weights, flat);
    EXPECT_TRUE(later.blendShapeOffsetsWaiting()) << "a bake of the flat cloth needs none";
    EXPECT_EQ(flat.vertices, now.vertices);
    weights[8] = 60;
    SkinnedMeshRenderer::Blend(later, weights, bent);
    SkinnedMeshRenderer::Blend(now, weights, expected);
    EXPECT_FALSE(later.blendShapeOffsetsWaiting());
    EXPECT_EQ(bent.vertices, expected.vertices);
    EXPECT_EQ(bent.normals, expected.normals);

    const uint64_t version = inLoop.version();
    while (Mesh::MakeOneWaitingBlendShapeOffsets()) {}
    EXPECT_FALSE(inLoop.blendShapeOffsetsWaiting());
    EXPECT_EQ(inLoop.version(), version) << "made, not changed: nothing to draw or upload again";
    for (int i = 0; i < now.blendShapeCount(); ++i) {
        SCOPED_TRACE(now.GetBlendShapeName(i));
        EXPECT_EQ(later.blendShapes[static_cast<size_t>(i)].deltaVertices,
                  now.blendShapes[static_cast<size_t>(i)].deltaVertices);
        EXPECT_EQ(inLoop.blendShapes[static_cast<size_t>(i)].deltaNormals,
                  now.blendShapes[static_cast<size_t>(i)].deltaNormals);
    }
}

}  // namespace
