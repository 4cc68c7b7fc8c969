/*
 * Takes a component from awakening to its final notification, with flags that decide which hooks
 * may still run. Name calls go to the owning scene object, so its components share one name.
 */
#include "platform/object/component.h"

#include "platform/object/behaviour.h"
#include "platform/object/transform.h"
#include "platform/runtime/log.h"

namespace platform {

// Only the enabled flag is carried over; the lifecycle flags start afresh, so a copy is awakened
// on its own.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return owner_->transform(); }

void Component::Awaken() {
    // Set before Awake so that a SetEnabled call inside it already reaches OnEnabledChanged.
    awoken_ = true;
    if (auto* b = AsBehaviour()) b->Awake();
    // Awake may have destroyed the component (its memory is held until the walk ends), deactivated
    // the object or disabled the component.
    if (destroyed_) return;
    OnCreated();
    if (!destroyed_ && owner_->activeInHierarchy()) OnEnabledChanged();
}

void Component::NotifyDestroy() {
    if (destroyNotified_) return;
    // Marked before the hooks, so a nested call returns at once.
    destroyNotified_ = true;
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
    if (awoken_ && !destroyed_ && owner_->activeInHierarchy()) OnEnabledChanged();
}

}  // namespace platform
