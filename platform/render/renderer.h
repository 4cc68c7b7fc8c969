#pragma once
// Renderer: the base of the components that draw something. Uses the component's enabled flag.
//
// Materials come in two views, as in most engines:
//   - sharedMaterials: the materials as assigned, usually assets shared with other renderers;
//     changing one changes every renderer that uses it.
//   - materials(): this renderer's own instances. The first access replaces each shared
//     material by a copy that the renderer owns, so changes stay on this renderer. The copies
//     live as long as the renderer, or until SetMaterials drops them from the list.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/render/material.h"

namespace platform {

class Renderer : public Component {
public:
    TIDYFOLD_CLASS(Renderer)

    ~Renderer() override;

    std::vector<Ref<Material>> sharedMaterials;
    // Drawn after the rest of the scene and in front of it (the depth buffer is cleared first, so
    // the object still hides its own far side): for what the player holds, which must never sink
    // into the furniture. A state of play, not part of a scene file.
    bool drawInFront = false;

    // The first shared material, or null.
    Ref<Material> sharedMaterial() const;
    // Puts the material in the first slot (adding one if the list is empty).
    void SetSharedMaterial(Ref<Material> material);

    // The renderer's own material instances, one per slot (null slots stay null).
    std::vector<Ref<Material>> materials();
    // Assigns the list as it stands: its materials are used from now on as given. Instances of
    // this renderer that the list no longer holds are freed.
    void SetMaterials(std::vector<Ref<Material>> list);
    // The instance in the first slot, or null.
    Ref<Material> material();

    // The material belongs to this renderer (made by materials()).
    bool IsInstance(const Material* material) const;

protected:
    Renderer() = default;
    // A copy draws with the same materials; instances of the original get instances of their own.
    Renderer(const Renderer& other);

private:
    Ref<Material> MakeInstance(const Material& source, std::string name);
    std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace platform
