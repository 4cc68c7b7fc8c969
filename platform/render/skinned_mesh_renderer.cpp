/*
 * Mixes a mesh's weighted blend shapes into vertices, normals and bounds on the CPU and keeps the
 * result. blended() compares the mesh, its version and the weights with those of the last bake,
 * and calls Blend on a difference or after MarkMeshChanged. The cache is filled from a const
 * method without a lock, so two threads must not call it on one renderer at once.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/object/reflect.h"
#include "platform/runtime/log.h"

namespace platform {
namespace {

// Versions differ across renderers too, so that a cache keyed by renderer never mistakes one bake
// for another's.
uint64_t NextVersion() {
    // Counts from 1, so 0 stays free to mean that nothing has been baked yet.
    static std::atomic<uint64_t> next{0};
    return ++next;
}

}  // namespace

// The bake is left out: a copy starts at version 0 with no cache and bakes for itself at first
// use.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other), sharedMesh(other.sharedMesh), blendShapeWeights(other.blendShapeWeights) {}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0;
    return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    const Mesh* mesh = sharedMesh.get();
    int count = mesh ? mesh->blendShapeCount() : 0;
    if (index < 0 || index >= count) {
        Log::Error("SkinnedMeshRenderer '" + GetName() + "': no blend shape at index " + std::to_string(index) + " (" +
                   std::to_string(count) + " blend shapes)");
        return;
    }
    // Grows only as far as needed: setting index 3 on an empty list gives three zeros and then the
    // weight.
    if (static_cast<size_t>(index) >= blendShapeWeights.size())
        blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

bool SkinnedMeshRenderer::HasWeightedShapes() const {
    const Mesh* mesh = sharedMesh.get();
    if (!mesh || mesh->blendShapeCount() == 0) return false;
    // Weights past the mesh's last shape count for nothing, as in Blend, whose loops stop at the
    // shorter list.
    const size_t n = std::min(blendShapeWeights.size(), mesh->blendShapes.size());
    return std::any_of(blendShapeWeights.begin(), blendShapeWeights.begin() + static_cast<std::ptrdiff_t>(n),
                       [](float w) { return w != 0; });
}

void SkinnedMeshRenderer::Blend(const Mesh& mesh, std::span<const float> weights, BlendedMesh& out) {
    // A generated mesh's offsets are made when a shape is first weighted.
    if (std::any_of(weights.begin(), weights.end(), [](float w) { return w != 0; })) mesh.MakeBlendShapeOffsets();
    out.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
    // Checked once the offsets are made; the loops below index the deltas by vertex and run only
    // when Validate reports nothing.
    const bool consistent = mesh.Validate().empty();
    const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    bool blendNormals = hasNormals, anyShape = false;
    if (consistent) {
        for (size_t i = 0; i < mesh.blendShapes.size() && i < weights.size(); ++i) {
            const float w = weights[i] / 100.0f;
            if (w == 0) continue;
            anyShape = true;
            const BlendShape& shape = mesh.blendShapes[i];
            // One weighted shape without normal deltas rules out blending for all of them; shapes
            // at weight 0 were skipped above and have no say.
            blendNormals &= !shape.deltaNormals.empty();
            for (size_t v = 0; v < out.vertices.size(); ++v) out.vertices[v] += shape.deltaVertices[v] * w;
        }
    }
    // A consistent mesh without normals goes on to the last branch even at zero weights. An
    // inconsistent one may carry too few or too many, hence the resize to one per vertex.
    if (!consistent || (hasNormals && !anyShape)) {
        out.normals.assign(mesh.normals.begin(), mesh.normals.end());
        out.normals.resize(out.vertices.size());
    } else if (blendNormals) {
        // Needs a second pass, because only after the first is it known whether every weighted
        // shape has normal deltas.
        out.normals.assign(mesh.normals.begin(), mesh.normals.end());
        for (size_t i = 0; i < mesh.blendShapes.size() && i < weights.size(); ++i) {
            const float w = weights[i] / 100.0f;
            if (w == 0) continue;
            const auto& deltas = mesh.blendShapes[i].deltaNormals;
            for (size_t v = 0; v < out.normals.size(); ++v) out.normals[v] += deltas[v] * w;
        }
        for (Vec3& n : out.normals) n = n.Normalized();
    } else {
        Mesh::AreaWeightedNormals(out.vertices, mesh.indices, out.normals);
    }
    out.bounds = Bounds::Around(out.vertices);
}

SkinnedMeshRenderer::MeshIdentity SkinnedMeshRenderer::IdentityOf(const Mesh* mesh) {
    if (!mesh) return {};
    return {mesh, mesh->version()};
}

const BlendedMesh& SkinnedMeshRenderer::blended() const {
    const Mesh* mesh = sharedMesh.get();
    const MeshIdentity identity = IdentityOf(mesh);
    // The weight lists are compared whole, so going from {50} to {50, 0} bakes again though the
    // result is equal.
    if (hasBake_ && identity == bakedMesh_ && bakedWeights_ == blendShapeWeights) return baked_;
    if (mesh) {
        Blend(*mesh, blendShapeWeights, baked_);
    } else {
        // Having no mesh counts as a bake too: the empty result gets its own version and is
        // cached.
        baked_.vertices.clear();
        baked_.normals.clear();
        baked_.bounds = {};
    }
    bakedWeights_ = blendShapeWeights;  // reuses its storage once sized
    bakedMesh_ = IdentityOf(mesh);      // the bake may have made the mesh's waiting blend shape offsets
    bakedVersion_ = NextVersion();
    hasBake_ = true;
    return baked_;
}

std::vector<Vec3> SkinnedMeshRenderer::BakeVertices() const { return blended().vertices; }

BOOST_DESCRIBE_STRUCT(SkinnedMeshRenderer, (Renderer), (sharedMesh, blendShapeWeights))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::SkinnedMeshRenderer)
