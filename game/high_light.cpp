/*
 * Finds an owner's highlight by its HighLight marker and switches the mesh renderer rather than
 * the scene object, so a hidden highlight can still be found among the active children.
 */
#include "game/high_light.h"

#include "platform/object/reflect.h"
#include "platform/render/mesh_renderer.h"

using platform::MeshRenderer;

MeshRenderer* HighLight::RendererOf(const platform::Component& owner) {
    auto* mark = owner.GetComponentInChildren<HighLight>();
    return mark ? mark->GetComponent<MeshRenderer>() : nullptr;
}

void HighLight::Show(const platform::Component& owner, bool visible) {
    if (auto* renderer = RendererOf(owner)) renderer->SetEnabled(visible);
}

BOOST_DESCRIBE_STRUCT(HighLight, (platform::Behaviour), ())
TIDYFOLD_REFLECT_CLASS(HighLight)
