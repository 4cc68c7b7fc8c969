/*
 * Runs the drag of one item at a time as a frame routine: a press sets heldItem, holding moves it,
 * and the release decides where it goes and clears it. Picking casts its ray from the pointer
 * itself, while moving and dropping use the raised drag point, so an item lands where it was seen
 * to hover. Which targets a ray can reach is steered by switching colliders on and off: those of
 * the held item, the desk and the places.
 */
#include "game/player.h"

#include <algorithm>

#include "game/desk.h"
#include "game/foldable.h"
#include "game/game_manager.h"
#include "game/high_light.h"
#include "game/item.h"
#include "game/place.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween.h"

using platform::Collider;
using platform::Input;
using platform::RaycastHit;
using platform::Ref;
using platform::Tween;
using platform::Vec2;

namespace {

constexpr float kDropSeconds = 0.25f;

Vec2 PointerPoint() {
    const auto p = Input::PointerPosition();
    return {p.x, p.y};
}

// The scene object one level above the collider's, or null for a collider on a root.
const platform::Transform* ParentOf(const RaycastHit& hit) { return hit.collider->transform().parent(); }

// Takes `value` out of `list` (every occurrence).
template <typename T>
void Remove(std::vector<Ref<T>>& list, const T* value) {
    std::erase_if(list, [&](const Ref<T>& r) { return r == value; });
}

}  // namespace

void Player::StartGame() { StartRoutine(kInputRoutine, InputRoutine()); }

platform::Routine Player::InputRoutine() {
    for (;;) {
        // At most one branch runs per frame, and a press comes first, so an item picked now moves
        // from the next frame on. The other two need heldItem, which MoveItem and PlaceItem
        // dereference unchecked.
        if (Input::PointerDown()) RaycastItem();
        else if (Input::PointerHeld() && heldItem) MoveItem();
        else if (Input::PointerUp() && heldItem) PlaceItem();
        // Gives control back until the next frame; without it the endless loop would never return.
        co_await platform::NextFrame{};
    }
}

bool Player::ScreenRaycast(Vec2 screenPoint, RaycastHit& hit) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return false;
    return platform::Physics::Raycast(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit, kRayDistance);
}

Vec2 Player::DragPoint() {
    // Scales with the screen: 60 pixels at a height of 800, 120 at 1600.
    const float raise = static_cast<float>(platform::Screen::height()) * 60.0f / 800.0f;
    const Vec2 p = PointerPoint();
    return {p.x, p.y + raise};
}

void Player::RaycastItem() {
    RaycastHit hit;
    if (!ScreenRaycast(PointerPoint(), hit)) return;
    // Only the direct parent of the hit object is asked for an Item, because the pick collider
    // sits one level below the item's root. A press on a fold part further down therefore picks
    // nothing.
    const platform::Transform* parent = ParentOf(hit);
    Item* item = parent ? parent->GetComponent<Item>() : nullptr;
    if (!item) return;
    platform::Haptics::Medium();
    heldItem = item;
    // Off during the drag, so that the drag ray passes this collider and reaches the surface
    // behind it.
    if (Collider* pick = item->PickCollider()) pick->SetEnabled(false);
    GameManager::Instance().HighlightItems(item);
}

void Player::MoveItem() {
    RaycastHit hit;
    // When the ray hits nothing, the item stays at its last position.
    if (ScreenRaycast(DragPoint(), hit)) heldItem->transform().SetPosition(hit.point);
}

void Player::PlaceItem() {
    GameManager& manager = GameManager::Instance();
    Item& item = *heldItem;
    RaycastHit hit;
    if (ScreenRaycast(DragPoint(), hit)) {
        // Place and Desk are looked up on the very object whose collider was hit, not on its
        // parents.
        const platform::SceneObject& target = hit.collider->sceneObject();
        if (item.placeable) {
            if (Place* place = target.GetComponent<Place>()) {
                // A filled place stops taking rays, so no later drop can land on it.
                if (auto* placeCollider = place->GetComponent<Collider>()) placeCollider->SetEnabled(false);
                const platform::Transform& pose = *place->placement;
                Tween::Move(item.transform(), pose.position(), kDropSeconds);
                Tween::Rotate(item.transform(), pose.rotation(), kDropSeconds);
                // The place and the item leave the manager's lists before CheckGameEnd runs, so
                // that it sees the state after this drop.
                Remove(manager.places, place);
                HighLight::Show(*place, false);
                Remove(manager.items, &item);
                // An item that was folded on the desk gives it up here; with the desk's collider
                // on again, the next unfolded item can be dropped there.
                if (Desk* desk = manager.desk.get(); desk && desk->item == &item) {
                    desk->item = nullptr;
                    if (auto* deskCollider = desk->GetComponent<Collider>()) deskCollider->SetEnabled(true);
                }
                manager.CheckGameEnd();
            } else {
                item.PutBack();
            }
            platform::Haptics::Medium();
        } else {
            if (target.GetComponent<Desk>()) StartFoldingItem();
            else item.PutBack();
            platform::Haptics::Medium();
        }
    } else {
        item.PutBack();
        platform::Haptics::Medium();
    }
    manager.HighlightItems(nullptr);
    // Cleared last, because StartFoldingItem reads heldItem during the drop.
    heldItem = nullptr;
}

void Player::StartFoldingItem() {
    Desk& desk = *GameManager::Instance().desk;
    Item& item = *heldItem;
    const platform::Transform& pose = *desk.placement;
    Tween::Move(item.transform(), pose.position(), kDropSeconds);
    Tween::Rotate(item.transform(), pose.rotation(), kDropSeconds);
    desk.item = &item;
    // An occupied desk cannot be hit by the drop ray, which keeps a second item off it.
    if (auto* deskCollider = desk.GetComponent<Collider>()) deskCollider->SetEnabled(false);
    // This turns on the fold parts' colliders, but also the pick collider that RaycastItem
    // switched off. The collider on the fold controller's object must therefore go off after this
    // loop, not before it.
    for (Collider* collider : item.Colliders()) collider->SetEnabled(true);
    if (Foldable* foldable = item.FoldController()) {
        foldable->StartRoutine(Foldable::kFoldRoutine, foldable->FoldRoutine());
        if (auto* pick = foldable->GetComponent<Collider>()) pick->SetEnabled(false);
    }
    platform::Log::Info("FoldItem");
}

BOOST_DESCRIBE_STRUCT(Player, (platform::Behaviour),
                      (heldItem, StartGame, RaycastItem, MoveItem, PlaceItem, StartFoldingItem))
TIDYFOLD_REFLECT_CLASS(Player)
