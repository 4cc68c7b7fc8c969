#pragma once
// SkinnedMeshRenderer: draws its own shared mesh with the mesh's blend shapes mixed in by weight.
// Weights are kept by blend-shape index, in percent (100 = the full offset); they are not
// clamped, so values beyond 0..100 exaggerate or invert a shape.
#include <vector>

#include "platform/math/vec3.h"
#include "platform/object/ref.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    Ref<Mesh> sharedMesh;
    // By blend-shape index; an index beyond the list weighs 0.
    std::vector<float> blendShapeWeights;

    // 0 for an index without a weight or without a blend shape.
    float GetBlendShapeWeight(int index) const;
    // Logs an error and changes nothing when the mesh has no blend shape at the index.
    void SetBlendShapeWeight(int index, float weight);

    // The mesh's vertices with every weighted blend shape added; empty without a mesh, and
    // the plain vertices when the mesh is inconsistent (Mesh::Validate).
    std::vector<Vec3> BakeVertices() const;
};

}  // namespace platform
