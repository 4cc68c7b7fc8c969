/*
 * Fills a ShapeMesh's own arrays from its parameters, either on load, where the segment count is
 * checked first and the result is charged to the load budget, or by a direct call to Generate,
 * which checks nothing.
 */
#include "platform/render/shape_mesh.h"

#include <memory>

#include "platform/object/reflect.h"
#include "platform/render/mesh_primitives.h"
#include "platform/scene/generation_budget.h"

namespace platform {

void ShapeMesh::Generate() {
    std::unique_ptr<Mesh> made;
    switch (shape) {
        case MeshShape::Box: made = MeshPrimitives::Box(size); break;
        case MeshShape::RoundedBox: made = MeshPrimitives::RoundedBox(size, radius, segments); break;
        case MeshShape::Cylinder: made = MeshPrimitives::Cylinder(radius, height, segments); break;
        case MeshShape::Quad: made = MeshPrimitives::Quad({size.x, size.y}); break;
    }
    vertices = std::move(made->vertices);
    normals = std::move(made->normals);
    uv = std::move(made->uv);
    indices = std::move(made->indices);
    // Blend shapes left from an earlier mesh hold offsets per old vertex and would not fit the new
    // arrays.
    blendShapes.clear();
}

std::string ShapeMesh::FinishLoading() {
    const bool segmented = shape == MeshShape::RoundedBox || shape == MeshShape::Cylinder;
    // Checked before generating, so 65 segments return a message with no vertices made; Box and
    // Quad accept whatever the field holds.
    if (segmented)
        if (std::string why = CheckRange("segments", segments, 1, kMaxSegments); !why.empty()) return why;
    Generate();
    return GenerationBudget::Take(heldBytes());
}

BOOST_DESCRIBE_ENUM(MeshShape, Box, RoundedBox, Cylinder, Quad)
BOOST_DESCRIBE_STRUCT(ShapeMesh, (Mesh), (shape, size, radius, height, segments))

}  // namespace platform

TIDYFOLD_REFLECT_ENUM(platform::MeshShape)
TIDYFOLD_REFLECT_CLASS(platform::ShapeMesh)
