#pragma once
// ClothMesh: a Mesh generated when it is loaded, from a short description of a piece of cloth
// lying flat on the x/z plane, so that a garment's file holds a few numbers instead of its
// vertices:
//
//   { "type": "ClothMesh", "thickness": 0.025, "rim": 3,
//     "columns": [[-0.5, -0.6, 0.5], [-0.1, -0.6, 0.6], ...],   // x, lowest z, highest z
//     "xGrid": [-0.48, -0.46, ...], "zGrid": [-0.58, ...],       // vertex columns and rows
//     "reliefs": [ { "min": [-0.2, 0.4], "max": [0.2, 0.5], "height": 0.006, "soft": 0.02 } ],
//     "folds": [ { "name": "HemUp", "after": "", "point": [0, -0.2], "normal": [0, -1],
//                  "top": 0.025, "depth": 0.025, "rest": 0.026, "steps": 6 } ] }
//
// The outline is x-monotone: at each x the cloth spans z from the lowest to the highest value,
// both interpolated linearly between neighbouring columns. Vertex columns stand at every
// column's x and every xGrid value inside; each vertex column has a vertex at both ends and at
// every zGrid value between them, so dense rows go where folds bend. The cloth is a slab from
// y = 0 to y = thickness whose outline is rounded (a half-round rim of `rim` steps); reliefs
// raise (or, with a negative height, sink) the top between min and max, fading over `soft`.
// uv is the cloth's own x and z in metres.
//
// Each fold adds blend shapes "<name>_1" .. "<name>_<steps>": the whole mesh at 1/steps .. 1 of
// the fold, as offsets from the flat mesh, with normal offsets. A fold starts from the pose in
// which its `after` fold ended ("" for the flat cloth) and turns over the cloth beyond the line
// through `point` (everything on the side `normal` points to) by 180 degrees: the part near the
// line curls over a radius of about two thicknesses, the rest follows in a gentle arc that
// flattens as the fold ends. `top` is the height of the top of the folded cloth at the line and
// `depth` its thickness there; the flap's old top comes to rest at height `rest`.
// Points never move down during a fold, and the flap sweeps only over the cloth within its own
// length of the line.
#include <string>
#include <vector>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/render/mesh.h"

namespace platform {

struct ClothRelief {
    Vec2 min;
    Vec2 max;
    float height = 0;
    float soft = 0.01f;
};

struct ClothFold {
    std::string name;
    std::string after;
    Vec2 point;
    Vec2 normal;
    float top = 0;
    float depth = 0;
    float rest = 0;
    int steps = 6;

    static constexpr int kMaxSteps = 24;
};

class ClothMesh final : public Mesh {
public:
    TIDYFOLD_CLASS(ClothMesh)

    ClothMesh() = default;
    ClothMesh(const ClothMesh& other) = default;

    float thickness = 0.025f;
    int rim = 3;
    std::vector<Vec3> columns;  // x, lowest z, highest z; ascending x
    std::vector<float> xGrid;
    std::vector<float> zGrid;
    std::vector<ClothRelief> reliefs;
    std::vector<ClothFold> folds;

    // Bounds of the description (the shipped cloths: 13 columns, 23 and 35 grid values, 9
    // reliefs, 4 folds of 6 steps, 2,078 vertices at most). Beyond them is a load error, and a
    // loaded cloth takes its vertices and blend-shape offsets from the load budget
    // (platform/scene/generation_budget.h).
    static constexpr size_t kMaxColumns = 256;
    static constexpr size_t kMaxGridValues = 256;
    static constexpr size_t kMaxReliefs = 64;
    static constexpr size_t kMaxFolds = 16;
    static constexpr size_t kMaxVertices = 65536;

    // Builds the vertices, triangles and blend shapes from the description; "" on success,
    // else what is wrong with the description (the mesh is then left empty).
    std::string Generate();
    // The same, but the blend shapes' offsets wait until they are first needed or the frame loop
    // makes them (Mesh::MakeBlendShapeOffsets): the flat cloth is all that a first frame shows,
    // and the tray icons that share a garment's mesh never fold.
    std::string FinishLoading() override;

    // The positions of the mesh at `share` (0..1) of `fold` (by name), or empty for an unknown
    // fold. Used by the blend shapes and by content checks.
    std::vector<Vec3> FoldPose(const std::string& fold, float share) const;

private:
    std::string Build(bool offsetsNow);
    std::string CheckBounds() const;
    void FillBlendShapeOffsets() override;
    std::vector<Vec3> FinalPose(const std::string& fold) const;
};

}  // namespace platform
