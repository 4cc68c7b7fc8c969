/*
 * Keeps one item, remembered in shown_, flagged as in front from the time the player holds it
 * until a fixed delay after its release. Each Update either follows the held item or runs that
 * delay.
 */
#include "game/held_item_in_front.h"

#include "game/item.h"
#include "game/player.h"
#include "platform/object/reflect.h"
#include "platform/render/renderer.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

void HeldItemInFront::Start() { player_ = platform::FindObjectOfType<Player>(); }

void HeldItemInFront::Update() {
    Item* held = player_ ? player_->heldItem.get() : nullptr;
    if (held) {
        if (shown_.get() != held) {
            // Picking up another item during the delay clears the first one now; once shown_ is
            // overwritten, nothing here would reset its flag.
            if (shown_) SetInFront(*shown_, false);
            SetInFront(*held, true);
            shown_ = held;
        }
        travelling_ = false;
        return;
    }
    if (!shown_) return;
    // The first frame without a held item starts the clock. Holding an item lowers travelling_, so
    // its next release gets the full delay.
    if (!travelling_) {
        travelling_ = true;
        releasedAt_ = platform::Time::time();
    } else if (platform::Time::time() - releasedAt_ >= kTravelSeconds) {
        SetInFront(*shown_, false);
        shown_ = nullptr;
        travelling_ = false;
    }
}

void HeldItemInFront::SetInFront(Item& item, bool inFront) {
    for (platform::Renderer* renderer : item.GetComponentsInChildren<platform::Renderer>(true))
        renderer->drawInFront = inFront;
}

BOOST_DESCRIBE_STRUCT(HeldItemInFront, (platform::Behaviour), ())
TIDYFOLD_REFLECT_CLASS(HeldItemInFront)
