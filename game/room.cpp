/*
 * Recolours shared scenery by going through the scene's mesh renderers, passing over those in this
 * room's own hierarchy and replacing each material slot that matches a swap.
 */
#include "game/room.h"

#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace {

// Climbs the parent chain from `t`; the root counts as within itself.
bool Within(const platform::Transform& t, const platform::Transform& root) {
    for (const platform::Transform* at = &t; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

}  // namespace

int Room::Dress() const {
    int changed = 0;
    for (platform::MeshRenderer* renderer : platform::FindObjectsOfType<platform::MeshRenderer>()) {
        if (Within(renderer->transform(), transform())) continue;  // the room's own scenery is dressed already
        bool swapped = false;
        // The swaps edit a copy of the slots, handed back only when one changed.
        auto slots = renderer->sharedMaterials;
        for (auto& slot : slots)
            for (const MaterialSwap& swap : materialSwaps)
                if (slot && swap.from && swap.to && slot.get() == swap.from.get()) {
                    slot = swap.to;
                    swapped = true;
                    ++changed;
                    // One swap per slot: with A to B and B to C listed, a slot holding A ends as
                    // B.
                    break;
                }
        if (swapped) renderer->sharedMaterials = std::move(slots);
    }
    return changed;
}

BOOST_DESCRIBE_STRUCT(MaterialSwap, (), (from, to))
TIDYFOLD_REFLECT_RECORD(MaterialSwap)
BOOST_DESCRIBE_STRUCT(Room, (platform::Behaviour), (materialSwaps))
TIDYFOLD_REFLECT_CLASS(Room)
