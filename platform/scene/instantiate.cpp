/*
 * Copies scene objects in two passes. The first creates the objects and components and records
 * each original beside its copy in a map; the second uses the finished map to redirect references,
 * since a reference may point to something copied later. Clone does this for one tree and then
 * awakens it, CopyAllFrom does it for a whole blueprint, and the Instantiate functions call Clone
 * on the active scene.
 */
#include "platform/scene/instantiate.h"

#include <unordered_map>

#include "platform/object/behaviour.h"
#include "platform/object/ref_walk.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene.h"

namespace platform {

// Copies one object (not its children) into `scene`, under `parent` if given, and records
// every original-to-copy pair in `map`.
SceneObject& Scene::CopyObject(const SceneObject& src, SceneObject* parent,
                               std::unordered_map<const Object*, Object*>& map) {
    SceneObject& dst = CreateObject(src.GetName());
    map[&src] = &dst;
    dst.CopySettingsFrom(src);
    map[&src.transform()] = &dst.transform();
    if (parent) dst.AttachCopyUnder(*parent);
    // Starts at 1 because the new object already has its transform, which was mapped above.
    for (size_t i = 1; i < src.components().size(); ++i) {
        const Component& sc = *src.components()[i];
        const TypeInfo& type = sc.GetType();
        // A component that cannot be cloned is logged and left out, and the rest of the object is
        // still copied.
        if (!type.clone || !sc.hasOwnType()) {
            Log::Error("Instantiate: component " + type.name + " of '" + src.GetName() + "' cannot be copied");
            continue;
        }
        std::unique_ptr<Component> cc(static_cast<Component*>(type.clone(sc)));
        map[&sc] = cc.get();
        dst.AddCopiedComponent(std::move(cc));
    }
    return dst;
}

// References into the originals now point into the copies; activity follows the copied flags.
void Scene::FinishCopies(const std::vector<SceneObject*>& copies, const std::unordered_map<const Object*, Object*>& map) {
    for (SceneObject* so : copies)
        for (size_t i = 1; i < so->components().size(); ++i)
            ForEachRef(*so->components()[i], [&](void* ref, const TypeInfo& refType) {
                Object* target = refType.getRef(ref);
                if (!target) return;
                auto it = map.find(target);
                // Targets outside the copied set have no entry, so such references keep pointing
                // where the original's did.
                if (it != map.end()) refType.setRef(ref, it->second);
            });
    for (SceneObject* so : copies) so->SettleCopiedActivity();  // parents come before their children
}

SceneObject& Scene::Clone(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<SceneObject*> copies;
    {
        DeferAwake defer(*this);
        // A lambda cannot name itself, so it is handed itself as `self`. Each object is added
        // before its children, the parent-first order FinishCopies relies on.
        auto copyTree = [&](auto& self, const SceneObject& src, SceneObject* dstParent) -> void {
            copies.push_back(&CopyObject(src, dstParent, map));
            SceneObject* dst = copies.back();
            for (Transform* child : src.transform().children()) self(self, child->sceneObject(), dst);
        };
        copyTree(copyTree, original, nullptr);
        if (parent) copies.front()->transform().SetParent(parent, worldPositionStays);
        FinishCopies(copies, map);
    }
    // Placed after the block so that the deferral has ended and the references are already
    // redirected.
    Awaken(copies);
    return *copies.front();
}

std::vector<SceneObject*> Scene::CopyAllFrom(const Scene& blueprint) {
    std::unordered_map<const Object*, Object*> map;
    map.reserve(blueprint.objects_.size() * 4);
    std::vector<SceneObject*> copies;
    copies.reserve(blueprint.objects_.size());
    DeferAwake defer(*this);
    for (auto& src : blueprint.objects_) {
        Transform* p = src->transform().parent();
        // `map.at` throws std::out_of_range for a parent not yet copied, so the blueprint must
        // list parents before their children.
        auto* parent = p ? static_cast<SceneObject*>(map.at(&p->sceneObject())) : nullptr;
        copies.push_back(&CopyObject(*src, parent, map));
    }
    // Unlike Clone, this returns the copies without calling Awaken.
    FinishCopies(copies, map);
    return copies;
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    return Scene::Active().Clone(original, parent, false);
}

SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // Clone has already awakened the copy when its world pose is set here.
    SceneObject& copy = Scene::Active().Clone(original, parent, false);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    return copy;
}

}  // namespace platform
