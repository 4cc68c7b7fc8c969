#pragma once
// ShapeMesh: a Mesh made by one of the engine's generators (mesh_primitives.h) when it is
// loaded, so that a unit shape's file holds its parameters instead of its vertices:
//
//   { "type": "ShapeMesh", "shape": "RoundedBox", "radius": 0.12, "segments": 2 }
//
//   Box         size
//   RoundedBox  size, radius (of the edges and corners), segments (of each rounding)
//   Cylinder    radius, height, segments (around)
//   Quad        size (x and y)
// Parameters a shape does not use are ignored; those not given keep the defaults below.
// "segments" runs from 1 to kMaxSegments (a RoundedBox of 64 has 101,400 vertices), and what a
// loaded shape makes is taken from the load budget (platform/scene/generation_budget.h).
#include "platform/math/vec3.h"
#include "platform/render/mesh.h"

namespace platform {

enum class MeshShape { Box, RoundedBox, Cylinder, Quad };

class ShapeMesh final : public Mesh {
public:
    TIDYFOLD_CLASS(ShapeMesh)

    ShapeMesh() = default;
    ShapeMesh(const ShapeMesh& other) = default;

    MeshShape shape = MeshShape::Box;
    Vec3 size = Vec3::One();
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 4;

    static constexpr int kMaxSegments = 64;

    // Makes the vertices, normals, texture coordinates and triangles from the parameters.
    void Generate();
    // Checks the bounds, then generates: "" or what is wrong ("field: reason").
    std::string FinishLoading() override;
};

}  // namespace platform
