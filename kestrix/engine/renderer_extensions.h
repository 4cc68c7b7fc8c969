#pragma once
// Material colours, material replacement and blend-shape weights.
//
// Blend shapes by index clamp the weight to 0..100; by name they do not. The getters and
// setters skip a null or destroyed renderer (the getters then give 0); GetBlendShapeIndex gives
// -1 also for a renderer without a shared mesh.
#include <string_view>

#include "platform/math/color.h"
#include "platform/object/ref.h"

namespace platform {
class Material;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace platform

namespace Kestrix {

class RendererExtensions {
public:
    RendererExtensions() = delete;

    // Under "_BaseColor" when the material has it, otherwise under "_Color" (whether or not
    // it has that one). Only one of the two is written.
    static void SetColor(platform::Material& material, platform::Color color);
    // Only when the material has the property.
    static void SetColor(platform::Material& material, std::string_view shaderProp, platform::Color color);
    static void SetColor(platform::Material& material, int shaderProp, platform::Color color);

    // Puts `material` in the slot of the renderer's own materials and assigns the list back.
    // An index outside the list logs "Renderer doesn't have a material at <index>" and assigns
    // the list unchanged.
    static void ChangeMaterial(platform::Renderer& renderer, platform::Ref<platform::Material> material,
                               int materialIndex = 0);

    // The lowest index of a blend shape with exactly that name, or -1.
    static void GetBlendShapeIndex(const platform::SkinnedMeshRenderer& renderer, std::string_view blendShapeName,
                                   int& blendShapeIndex);
    static void SetBlendShapeWeight(platform::Ref<platform::SkinnedMeshRenderer> renderer, int blendShapeIndex,
                                    float blendShapeWeight);
    static void SetBlendShapeWeight(platform::Ref<platform::SkinnedMeshRenderer> renderer, std::string_view blendShapeName,
                                    float blendShapeWeight);
    static float GetBlendShapeWeight(platform::Ref<platform::SkinnedMeshRenderer> renderer, int blendShapeIndex);
    static float GetBlendShapeWeight(platform::Ref<platform::SkinnedMeshRenderer> renderer, std::string_view blendShapeName);

private:
    // Shader property identifiers, looked up on first use.
    static int ColorProperty();
    static int BaseColorProperty();
};

}  // namespace Kestrix
