#include "platform/object/component.h"

#include "platform/object/transform.h"

namespace platform {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return owner_->transform(); }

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

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace platform
