#include "platform/render/skinned_mesh_renderer.h"

#include <string>

#include "platform/object/reflect.h"
#include "platform/runtime/log.h"

namespace platform {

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
    if (static_cast<size_t>(index) >= blendShapeWeights.size()) blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

std::vector<Vec3> SkinnedMeshRenderer::BakeVertices() const {
    const Mesh* mesh = sharedMesh.get();
    if (!mesh) return {};
    std::vector<Vec3> out = mesh->vertices;
    if (!mesh->Validate().empty()) return out;
    for (int i = 0; i < mesh->blendShapeCount(); ++i) {
        float w = GetBlendShapeWeight(i) / 100.0f;
        if (w == 0) continue;
        const auto& deltas = mesh->blendShapes[static_cast<size_t>(i)].deltaVertices;
        for (size_t v = 0; v < out.size(); ++v) out[v] += deltas[v] * w;
    }
    return out;
}

BOOST_DESCRIBE_STRUCT(SkinnedMeshRenderer, (Renderer), (sharedMesh, blendShapeWeights))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::SkinnedMeshRenderer)
