/*
 * Moves an item between its stages: PutBack frees the desk and tweens the item to the position
 * stored by Start, and MarkPlaceable, called by the fold controller when folding is complete,
 * makes it ready for a place. Both switch colliders to control what can be pressed.
 */
#include "game/item.h"

#include "game/desk.h"
#include "game/foldable.h"
#include "game/game_manager.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween.h"

using platform::Collider;
using platform::Ref;
using platform::Tween;

void Item::Start() { startPlace = transform().position(); }

void Item::PutBack() {
    Desk* desk = GameManager::Instance().desk.get();
    // The desk's collider comes back on only when this item occupied the desk; another item lying
    // there keeps it off.
    if (desk && desk->item == this) {
        desk->item = nullptr;
        if (auto* deskCollider = desk->GetComponent<Collider>()) deskCollider->SetEnabled(true);
    }
    // The callback runs after the tween, when the item may be gone, so it holds a Ref and tests
    // it. The pick collider is enabled only on arrival.
    Tween::Move(transform(), startPlace, kPutBackSeconds).OnComplete([self = Ref<Item>(this)] {
        if (!self) return;
        if (Collider* pick = self->PickCollider()) pick->SetEnabled(true);
    });
}

void Item::MarkPlaceable() {
    // Must come before the controller's collider is enabled, because this list includes that one.
    for (Collider* collider : Colliders()) collider->SetEnabled(false);
    if (Foldable* foldable = FoldController())
        if (auto* pick = foldable->GetComponent<Collider>()) pick->SetEnabled(true);
    placeable = true;
    // Two yoyo loops go to the pulse scale and back, so the item ends at its starting scale.
    Tween::Scale(transform(), kPulseScale, kPulseSeconds)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(2, platform::LoopType::Yoyo);
    platform::Haptics::Heavy();
}

Collider* Item::PickCollider() const { return GetComponentInChildren<Collider>(true); }

std::vector<Collider*> Item::Colliders() const { return GetComponentsInChildren<Collider>(true); }

Foldable* Item::FoldController() const { return GetComponentInChildren<Foldable>(true); }

BOOST_DESCRIBE_STRUCT(Item, (platform::Behaviour), (startPlace, placeable, PutBack, MarkPlaceable))
TIDYFOLD_REFLECT_CLASS(Item)
