#include "game/foldable.h"

#include "game/foldable_part.h"
#include "game/item.h"
#include "game/level_preference.h"
#include "game/player.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/haptics.h"

using platform::Input;
using platform::Vec2i;

namespace {

// The "Level" value on which the folding hint is shown: the second level played.
constexpr int kHintLevel = 1;

FoldablePart* PartOn(const platform::Transform* t) { return t ? t->GetComponent<FoldablePart>() : nullptr; }

}  // namespace

platform::Routine Foldable::FoldRoutine() {
    if (LevelPreference::Get() == kHintLevel)
        if (auto* hint = GetComponentInChildren<platform::SpriteRenderer>(true))
            if (platform::Transform* holder = hint->transform().parent()) holder->sceneObject().SetActive(true);
    for (;;) {
        if (!moving) {
            if (Input::PointerDown()) {
                const auto pointer = Input::PointerPosition();
                platform::RaycastHit hit;
                if (Player::ScreenRaycast({pointer.x, pointer.y}, hit)) {
                    // The part sits on the parent of the collider pressed, or on its grandparent.
                    const platform::Transform* parent = hit.collider->transform().parent();
                    if (FoldablePart* part = PartOn(parent)) {
                        selectedPart = part;
                    } else {
                        selectedPart = PartOn(parent ? parent->parent() : nullptr);
                        platform::Haptics::Medium();
                    }
                    startPosition = {pointer.x, pointer.y};
                }
            }
            if (Input::PointerHeld() && selectedPart) Process();
        }
        co_await platform::NextFrame{};
    }
}

void Foldable::Process() {
    const auto p = Input::PointerPosition();
    const float s = sensitivity;
    const float dy = p.y - startPosition.y;
    if (dy > s) {
        Turn({0, -1});
    } else if (dy < -s) {
        Turn({0, 1});
    } else {
        const float dx = p.x - startPosition.x;
        if (dx > s) Turn({1, 0});
        else if (dx < -s) Turn({-1, 0});
    }
}

void Foldable::Turn(Vec2i direction) {
    // The part may start its move, and with it a new selection may not be made, inside this call;
    // the selection is cleared after it either way.
    if (FoldablePart* part = selectedPart.get()) part->Turn(direction);
    selectedPart = nullptr;
}

void Foldable::ControlMoves() {
    moving = false;
    if (!AllPartsCorrect()) return;
    StopRoutine(kFoldRoutine);
    if (item) item->MarkPlaceable();
}

bool Foldable::AllPartsCorrect() const {
    for (const auto& part : foldables)
        if (part && part->situation != part->correctMove) return false;
    return true;
}

BOOST_DESCRIBE_STRUCT(Foldable, (platform::Behaviour),
                      (foldables, selectedPart, startPosition, sensitivity, moving, item, Process, Turn, ControlMoves))
TIDYFOLD_REFLECT_CLASS(Foldable)
