#pragma once
// SkinnedMeshRenderer: draws its own shared mesh with the mesh's blend shapes mixed in by weight.
// Weights are kept by blend-shape index, in percent (100 = the full offset); they are not
// clamped, so values beyond 0..100 exaggerate or invert a shape. Shapes add up: a mesh may carry
// the steps of a bend and, on top, offsets of its own per move.
//
// The blended mesh (vertices, normals and their bounds) is baked on demand and kept: it is baked
// again only when a weight, the mesh object or the mesh's version (Mesh::version: a new array of
// the mesh or of a blend shape, or Mesh::MarkChanged after an edit in place) changed.
// Normals: each weighted shape's deltaNormals are added to the mesh's normals and renormalized
// when every weighted shape has them; otherwise the normals are computed again from the blended
// triangles (area-weighted, as Mesh::RecalculateNormals).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/object/ref.h"
#include "platform/render/bounds.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

// A mesh's vertices and normals at some blend-shape weights.
struct BlendedMesh {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // one per vertex
    Bounds bounds;              // around the blended vertices, in the mesh's space
};

class SkinnedMeshRenderer final : public Renderer {
public:
    TIDYFOLD_CLASS(SkinnedMeshRenderer)

    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

    Ref<Mesh> sharedMesh;
    // By blend-shape index; an index beyond the list weighs 0.
    std::vector<float> blendShapeWeights;

    // 0 for an index without a weight or without a blend shape.
    float GetBlendShapeWeight(int index) const;
    // Logs an error and changes nothing when the mesh has no blend shape at the index.
    void SetBlendShapeWeight(int index, float weight);
    // Some weight is not 0 and the mesh has blend shapes (what is drawn differs from the mesh).
    bool HasWeightedShapes() const;

    // The mesh at the current weights; empty without a mesh, and the plain mesh when it is
    // inconsistent (Mesh::Validate). Valid until the next change of weights or mesh.
    const BlendedMesh& blended() const;
    // Changes whenever blended() is baked again (0 before the first bake).
    uint64_t blendedVersion() const { return bakedVersion_; }
    // The box around the blended vertices (culling, intersection checks), in the mesh's space.
    Bounds localBounds() const { return blended().bounds; }
    // The mesh's vertices with every weighted blend shape added (a copy of blended().vertices).
    std::vector<Vec3> BakeVertices() const;
    // Bakes again at the next use although nothing seemed to change.
    void MarkMeshChanged() { hasBake_ = false; }

    // The mesh at any weights (by blend-shape index, percent), into `out`, reusing its storage.
    static void Blend(const Mesh& mesh, std::span<const float> weights, BlendedMesh& out);

private:
    // What the bake was made of: the mesh and its version.
    struct MeshIdentity {
        const Mesh* mesh = nullptr;
        uint64_t version = 0;
        bool operator==(const MeshIdentity&) const = default;
    };
    static MeshIdentity IdentityOf(const Mesh* mesh);

    mutable BlendedMesh baked_;
    mutable std::vector<float> bakedWeights_;
    mutable MeshIdentity bakedMesh_;
    mutable uint64_t bakedVersion_ = 0;
    mutable bool hasBake_ = false;
};

}  // namespace platform
