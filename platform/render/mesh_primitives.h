#pragma once
// Generated meshes, centred on the origin, with outward normals, per-face texture coordinates
// and the engine's winding (mesh.h). Add one to the assets with Assets::Add to share it.
#include <memory>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshPrimitives {
public:
    // 24 vertices, 12 triangles.
    static std::unique_ptr<Mesh> Box(Vec3 size = Vec3::One());
    // A box whose edges and corners are rounded with `radius` (limited to half the smallest
    // side), each rounding in `segments` steps (at least 1). Radius 0 gives a box.
    static std::unique_ptr<Mesh> RoundedBox(Vec3 size = Vec3::One(), float radius = 0.1f, int segments = 4);
    // In the x/y plane, facing -z (towards a camera that looks along +z); uv (0, 0) at the
    // bottom left.
    static std::unique_ptr<Mesh> Quad(Vec2 size = {1, 1});
    // Along the y axis, with caps; `segments` (at least 3) around.
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
};

}  // namespace platform
