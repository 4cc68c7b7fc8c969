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
SceneObject& Scene::CopyObject(const SceneObject& src, SceneObject* parent, std::unordered_map<const Object*, Object*>& map) {
    SceneObject& dst = CreateObject(src.GetName());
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
    if (parent) {
        t.parent_ = &parent->transform();
        parent->transform().children_.push_back(&t);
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
    return dst;
}

// References into the originals now point into the copies; activity follows the copied flags.
void Scene::FinishCopies(const std::vector<SceneObject*>& copies, const std::unordered_map<const Object*, Object*>& map) {
    for (SceneObject* so : copies)
        for (size_t i = 1; i < so->components_.size(); ++i)
            ForEachRef(*so->components_[i], [&](void* ref, const TypeInfo& refType) {
                Object* target = refType.getRef(ref);
                if (!target) return;
                auto it = map.find(target);
                if (it != map.end()) refType.setRef(ref, it->second);
            });
    for (SceneObject* so : copies) {  // parents come before their children
        Transform* p = so->transform().parent_;
        so->activeInHierarchy_ = so->activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
    }
}

SceneObject& Scene::Clone(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<SceneObject*> copies;
    {
        DeferAwake defer(*this);
        auto copyTree = [&](auto& self, const SceneObject& src, SceneObject* dstParent) -> void {
            copies.push_back(&CopyObject(src, dstParent, map));
            SceneObject* dst = copies.back();
            for (Transform* child : src.transform().children_) self(self, child->sceneObject(), dst);
        };
        copyTree(copyTree, original, nullptr);
        if (parent) copies.front()->transform().SetParent(parent, worldPositionStays);
        FinishCopies(copies, map);
    }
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
        Transform* p = src->transform().parent_;
        auto* parent = p ? static_cast<SceneObject*>(map.at(&p->sceneObject())) : nullptr;
        copies.push_back(&CopyObject(*src, parent, map));
    }
    FinishCopies(copies, map);
    return copies;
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
