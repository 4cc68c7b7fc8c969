/*
 * Sets material colours, swaps single materials and reads or writes blend-shape weights, checking
 * the target first in most cases. Blend-shape calls by name resolve the name to an index and then
 * pass the same range check as calls by index. An unknown name, a missing mesh and an index out of
 * range thus all end the same way: nothing is written, or 0 is returned.
 */
#include "kestrix/engine/renderer_extensions.h"

#include <algorithm>
#include <string>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/log.h"

namespace Kestrix {

using platform::Color;
using platform::Material;
using platform::Ref;
using platform::SkinnedMeshRenderer;

namespace {

int BlendShapeCount(const SkinnedMeshRenderer& renderer) {
    const platform::Mesh* mesh = renderer.sharedMesh.get();
    // A count of 0 without a mesh makes InRange refuse every index.
    return mesh ? mesh->blendShapeCount() : 0;
}

// The lower bound also catches the -1 that GetBlendShapeIndex gives for an unknown name.
bool InRange(const SkinnedMeshRenderer& renderer, int index) { return index >= 0 && index < BlendShapeCount(renderer); }

}  // namespace

int RendererExtensions::ColorProperty() {
    // A function-local static, so the lookup runs once, on the first call, and not during program
    // start-up.
    static const int id = platform::Shader::PropertyToID("_Color");
    return id;
}

int RendererExtensions::BaseColorProperty() {
    static const int id = platform::Shader::PropertyToID("_BaseColor");
    return id;
}

void RendererExtensions::SetColor(Material& material, Color color) {
    if (material.HasProperty(BaseColorProperty())) material.SetColor(BaseColorProperty(), color);
    else material.SetColor(ColorProperty(), color);
}

void RendererExtensions::SetColor(Material& material, std::string_view shaderProp, Color color) {
    if (material.HasProperty(shaderProp)) material.SetColor(shaderProp, color);
}

void RendererExtensions::SetColor(Material& material, int shaderProp, Color color) {
    if (material.HasProperty(shaderProp)) material.SetColor(shaderProp, color);
}

void RendererExtensions::ChangeMaterial(platform::Renderer& renderer, Ref<Material> material, int materialIndex) {
    // A local list: the change reaches the renderer only through SetMaterials below.
    std::vector<Ref<Material>> materials = renderer.materials();
    // The test for a negative index must precede the cast to size_t, which would turn -1 into a
    // huge index.
    if (materialIndex >= 0 && materialIndex < static_cast<int>(materials.size()))
        materials[static_cast<size_t>(materialIndex)] = material;
    else platform::Log::Error("Renderer doesn't have a material at " + std::to_string(materialIndex));
    renderer.SetMaterials(std::move(materials));
}

void RendererExtensions::GetBlendShapeIndex(const SkinnedMeshRenderer& renderer, std::string_view blendShapeName,
                                            int& blendShapeIndex) {
    const platform::Mesh* mesh = renderer.sharedMesh.get();
    blendShapeIndex = mesh ? mesh->GetBlendShapeIndex(blendShapeName) : -1;
}

void RendererExtensions::SetBlendShapeWeight(Ref<SkinnedMeshRenderer> renderer, int blendShapeIndex,
                                             float blendShapeWeight) {
    if (!renderer || !InRange(*renderer, blendShapeIndex)) return;
    // A weight of 120 is stored as 100 and one of -5 as 0.
    renderer->SetBlendShapeWeight(blendShapeIndex, std::clamp(blendShapeWeight, 0.0f, 100.0f));
}

void RendererExtensions::SetBlendShapeWeight(Ref<SkinnedMeshRenderer> renderer, std::string_view blendShapeName,
                                             float blendShapeWeight) {
    if (!renderer) return;
    int index = -1;
    // The name is searched for on each call, so a caller that sets weights often can fetch the
    // index once and use the other overload, minding its clamping.
    GetBlendShapeIndex(*renderer, blendShapeName, index);
    if (InRange(*renderer, index)) renderer->SetBlendShapeWeight(index, blendShapeWeight);
}

float RendererExtensions::GetBlendShapeWeight(Ref<SkinnedMeshRenderer> renderer, int blendShapeIndex) {
    // A result of 0 can mean a missing shape as well as a weight of 0; the caller cannot tell them
    // apart here.
    if (!renderer || !InRange(*renderer, blendShapeIndex)) return 0;
    return renderer->GetBlendShapeWeight(blendShapeIndex);
}

float RendererExtensions::GetBlendShapeWeight(Ref<SkinnedMeshRenderer> renderer, std::string_view blendShapeName) {
    if (!renderer) return 0;
    int index = -1;
    GetBlendShapeIndex(*renderer, blendShapeName, index);
    return InRange(*renderer, index) ? renderer->GetBlendShapeWeight(index) : 0;
}

}  // namespace Kestrix
