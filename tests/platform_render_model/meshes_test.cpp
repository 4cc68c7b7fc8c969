/*
 * Checks generated box, rounded box, cylinder and quad meshes, then the validation and derived
 * data of hand-built ones. A shape goes first through ExpectWellFormed, which proves that the
 * arrays agree before it indexes them and tests winding against normals. ExpectBounds then
 * compares the extents with the requested size and expects the shape to be centred on the origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/mesh_primitives.h"

using namespace platform;

namespace {

// Every triangle faces the way its vertex normals point, and the arrays fit together.
void ExpectWellFormed(const Mesh& m) {
    // ASSERT leaves only this helper, so the loops below never index arrays that failed these
    // checks, but the calling test goes on.
    ASSERT_EQ(m.Validate(), "");
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
        // The winding order decides the sign of this cross product, and its length is zero when
        // the corners lie on one line.
        Vec3 face = Vec3::Cross(b - a, c - a);
        Vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(face.SqrMagnitude(), 0.0f) << "degenerate triangle " << t / 3;
        EXPECT_GT(Vec3::Dot(face, n), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
    for (const Vec3& n : m.normals) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
}

void ExpectBounds(const Mesh& m, Vec3 size) {
    Bounds b = m.bounds();
    EXPECT_NEAR(b.size.x, size.x, 1e-5f);
    EXPECT_NEAR(b.size.y, size.y, 1e-5f);
    EXPECT_NEAR(b.size.z, size.z, 1e-5f);
    EXPECT_NEAR(b.center.Magnitude(), 0.0f, 1e-5f);
}

}  // namespace

TEST(MeshPrimitives, ShapesAreClosedOutwardAndOfTheirSize) {
    auto box = MeshPrimitives::Box({2, 1, 0.5f});
    ExpectWellFormed(*box);
    // Six faces with four vertices of their own give 24, since a shared corner could not hold
    // three flat normals. Two triangles a face give 12.
    EXPECT_EQ(box->vertexCount(), 24);
    EXPECT_EQ(box->triangleCount(), 12);
    ExpectBounds(*box, {2, 1, 0.5f});

    auto rounded = MeshPrimitives::RoundedBox({2, 1, 0.5f}, 0.1f, 3);
    ExpectWellFormed(*rounded);
    ExpectBounds(*rounded, {2, 1, 0.5f});
    // The corner is cut: no vertex lies at the box's corner.
    for (const Vec3& v : rounded->vertices) EXPECT_GT((v - Vec3{1, 0.5f, 0.25f}).Magnitude(), 0.02f);

    // A radius of half the smallest side (and more) still gives a closed shape.
    auto pill = MeshPrimitives::RoundedBox({1, 1, 1}, 5.0f, 4);
    ExpectWellFormed(*pill);
    // The radius 5 is limited to half the side, 0.5, which leaves no flat part: the cube becomes a
    // sphere around the origin.
    for (const Vec3& v : pill->vertices) EXPECT_NEAR(v.Magnitude(), 0.5f, 1e-5f);

    auto cyl = MeshPrimitives::Cylinder(0.5f, 2.0f, 12);
    ExpectWellFormed(*cyl);
    ExpectBounds(*cyl, {1, 2, 1});

    auto quad = MeshPrimitives::Quad({2, 1});
    ExpectWellFormed(*quad);
    EXPECT_EQ(quad->normals[0], Vec3::Back());
    ExpectBounds(*quad, {2, 1, 0});
    // The uv runs from 0 to 1 across the quad: x = -1 gives -1 / 2 + 0.5 = 0, and x = 1 gives 1.
    for (size_t i = 0; i < quad->vertices.size(); ++i)
        EXPECT_EQ(quad->uv[i], Vec2(quad->vertices[i].x / 2 + 0.5f, quad->vertices[i].y + 0.5f));
}

TEST(MeshData, ValidateNamesWhatDoesNotFit) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2};
    EXPECT_EQ(m.Validate(), "");
    // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1), so this winding faces
    // back.
    m.RecalculateNormals();
    EXPECT_EQ(m.normals[0], Vec3::Back());

    // Three vertices end at index 2, so 3 is the first index out of range. Each fault below is set
    // after the previous one is undone, so a message has one cause.
    m.indices = {0, 1, 3};
    EXPECT_NE(m.Validate().find("vertex 3"), std::string::npos);
    m.indices = {0, 1};
    EXPECT_NE(m.Validate(), "");
    m.indices = {0, 1, 2};
    m.uv = {{0, 0}};
    EXPECT_NE(m.Validate(), "");
    m.uv.clear();
    m.AddBlendShape("Short", {{0, 0, 0}});
    EXPECT_NE(m.Validate().find("Short"), std::string::npos);
    EXPECT_EQ(Mesh().bounds(), Bounds{});
}
