#include "platform/scene/instantiate.h"

#include <unordered_map>

#include "platform/object/behaviour.h"
#include "platform/object/ref_walk.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene.h"

namespace platform {

SceneObject& Scene::Clone(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<SceneObject*> copies;
    {
        DeferAwake defer(*this);
        // Depth-first copy: objects, their local poses and components.
        auto copyTree = [&](auto& self, const SceneObject& src, SceneObject* dstParent) -> SceneObject& {
            SceneObject& dst = CreateObject(src.GetName());
            copies.push_back(&dst);
            map[&src] = &dst;
            dst.tag = src.tag;
            dst.layer = src.layer;
            dst.activeSelf_ = src.activeSelf_;
            Transform& t = dst.transform();
            const Transform& st = src.transform();
            t.localPosition = st.localPosition;
            t.localRotation = st.localRotation;
            t.localScale = st.localScale;
            map[&st] = &t;
            if (dstParent) {
                t.parent_ = &dstParent->transform();
                dstParent->transform().children_.push_back(&t);
            }
            for (size_t i = 1; i < src.components_.size(); ++i) {
                const Component& sc = *src.components_[i];
                const TypeInfo& type = sc.GetType();
                if (!type.clone) {
                    Log::Error("Instantiate: component " + type.name + " of '" + src.GetName() + "' cannot be copied");
                    continue;
                }
                std::unique_ptr<Component> cc(static_cast<Component*>(type.clone(sc)));
                cc->owner_ = &dst;
                Component& added = *cc;
                dst.components_.push_back(std::move(cc));
                if (auto* b = added.AsBehaviour()) Register(*b);
                map[&sc] = &added;
            }
            for (Transform* child : st.children_) self(self, child->sceneObject(), &dst);
            return dst;
        };
        SceneObject& root = copyTree(copyTree, original, nullptr);

        // References into the original hierarchy now point into the copy.
        for (SceneObject* so : copies)
            for (size_t i = 1; i < so->components_.size(); ++i)
                ForEachRef(*so->components_[i], [&](void* ref, const TypeInfo& refType) {
                    Object* target = refType.getRef(ref);
                    if (!target) return;
                    auto it = map.find(target);
                    if (it != map.end()) refType.setRef(ref, it->second);
                });

        if (parent) root.transform().SetParent(parent, worldPositionStays);
        // Activity follows the copied flags and the new parent.
        for (SceneObject* so : copies) {
            Transform* p = so->transform().parent_;
            so->activeInHierarchy_ = so->activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
        }
    }
    Awaken(copies);
    return *copies.front();
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    return Scene::Active().Clone(original, parent, false);
}

SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    SceneObject& copy = Scene::Active().Clone(original, parent, false);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    return copy;
}

}  // namespace platform
