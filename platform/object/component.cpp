#include "platform/object/component.h"

#include "platform/object/behaviour.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"

namespace platform {

Component::Component(const Component& other) : Object(other), searchType_(other.searchType_), enabled_(other.enabled_) {}

const TypeInfo* SearchTypeOf(const Component& c) {
    const TypeInfo* type = TypeRegistry::Find(typeid(c));
    if (!type) return nullptr;
    int state = type->chainCheck.value.load();
    if (state == 0) {
        // Every reflected class this object is an instance of must be on the described chain;
        // a description that skips one would make searches miss this component.
        state = 1;
        for (const TypeInfo* other : TypeRegistry::All())
            if (other->kind == TypeKind::Class && other->isInstance && other->isInstance(&c) && !type->DerivesFrom(*other)) {
                Log::Warning("reflection of " + type->name + " does not name its base " + other->name +
                             "; searches test it the slow way");
                state = 2;
                break;
            }
        type->chainCheck.value.store(state);
    }
    return state == 1 ? type : nullptr;
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::Awaken() {
    awoken_ = true;
    if (auto* b = AsBehaviour()) b->Awake();
    OnCreated();
    // Awake may have deactivated the object or disabled the component.
    if (owner_->activeInHierarchy()) OnEnabledChanged();
}

void Component::NotifyDestroy() {
    if (auto* b = AsBehaviour(); b && awoken_) b->OnDestroy();
    OnBeforeDestroy();
}

const std::string& Component::GetName() const {
    static const std::string none;
    return owner_ ? owner_->GetName() : none;
}

void Component::SetName(std::string name) {
    if (owner_) owner_->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (awoken_ && owner_->activeInHierarchy()) OnEnabledChanged();
}

}  // namespace platform
