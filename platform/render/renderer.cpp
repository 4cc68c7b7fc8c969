/*
 * Manages a renderer's material slots, which refer either to shared materials or to private copies
 * owned through instances_. sharedMaterial returns a slot as it is, while material and materials
 * first replace a shared entry with a copy, so that edits stay with this renderer. The slots own
 * nothing: a copy lives until SetMaterials finds it unused or the renderer is destroyed.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/object/reflect.h"

namespace platform {

Renderer::~Renderer() = default;

// Slots holding the other renderer's private copies get new copies, as the originals die with
// their owner; shared slots stay shared.
Renderer::Renderer(const Renderer& other) : Component(other), sharedMaterials(other.sharedMaterials) {
    std::vector<std::pair<const Material*, Ref<Material>>> copied;  // an instance in two slots stays one
    for (auto& m : sharedMaterials) {
        if (!other.IsInstance(m.get())) continue;
        auto it = std::find_if(copied.begin(), copied.end(), [&](auto& c) { return c.first == m.get(); });
        const Material* source = m.get();
        m = it != copied.end() ? it->second : MakeInstance(*source, source->GetName());
        if (it == copied.end()) copied.emplace_back(source, m);
    }
}

Ref<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? Ref<Material>() : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(material);
    else sharedMaterials.front() = material;
}

std::vector<Ref<Material>> Renderer::materials() {
    for (auto& m : sharedMaterials)
        if (m && !IsInstance(m.get())) m = MakeInstance(*m, m->GetName() + " (Instance)");
    return sharedMaterials;
}

void Renderer::SetMaterials(std::vector<Ref<Material>> list) {
    sharedMaterials = std::move(list);
    // Runs after the new list is stored, so an instance passed back in survives.
    std::erase_if(instances_, [&](const std::unique_ptr<Material>& instance) {
        return std::none_of(sharedMaterials.begin(), sharedMaterials.end(),
                            [&](const Ref<Material>& m) { return m.get() == instance.get(); });
    });
}

Ref<Material> Renderer::material() {
    if (sharedMaterials.empty()) return {};
    auto& first = sharedMaterials.front();
    // Later calls find the copy in the slot and return it, without copying again or adding a
    // second suffix.
    if (first && !IsInstance(first.get())) first = MakeInstance(*first, first->GetName() + " (Instance)");
    return first;
}

bool Renderer::IsInstance(const Material* material) const {
    return material && std::any_of(instances_.begin(), instances_.end(),
                                   [&](const std::unique_ptr<Material>& m) { return m.get() == material; });
}

Ref<Material> Renderer::MakeInstance(const Material& source, std::string name) {
    auto copy = std::make_unique<Material>(source);
    copy->SetName(std::move(name));
    instances_.push_back(std::move(copy));
    // Growth of instances_ moves the owning pointers, not the materials, so earlier references
    // keep their targets.
    return Ref<Material>(instances_.back().get());
}

BOOST_DESCRIBE_STRUCT(Renderer, (Component), (sharedMaterials))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Renderer)
