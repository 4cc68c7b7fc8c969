/*
 * Detects refused drops by comparing the player's held item with that of the previous frame, then
 * swings the item's body with a fading sine. Begin stores the body's rest position and the shake
 * direction; Update sets each running shake from that stored rest, so offsets do not add up.
 */
#include "game/refused_drop_shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/foldable.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "game/player.h"
#include "platform/object/reflect.h"
#include "platform/render/camera.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

void RefusedDropShake::Start() { player_ = platform::FindObjectOfType<Player>(); }

bool RefusedDropShake::WasRefused(const Item& item) {
    return GameManager::Instance().WhereReleased(item) == GameManager::Release::PutBack;
}

float RefusedDropShake::OffsetAt(float t) const {
    // Also keeps a duration of zero or less out of the division below.
    if (seconds <= 0 || t <= 0 || t >= seconds) return 0;
    const float p = t / seconds;
    // With 3 cycles in 0.2 s, the first swing at p = 1/12 (about 0.017 s) gives 1 * 11/12, or 0.11
    // units at amplitude 0.12.
    return std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(cycles) * p) * (1 - p);
}

void RefusedDropShake::Update() {
    Item* held = player_ ? player_->heldItem.get() : nullptr;
    // The release happened in the player's routine after the last frame's behaviours.
    if (held_ && held_.get() != held && WasRefused(*held_)) Begin(*held_);
    held_ = held;

    const float now = platform::Time::time();
    for (Shake& shake : shakes_) {
        if (!shake.body) continue;
        shake.body->localPosition = shake.rest + shake.sideways * (amplitude * OffsetAt(now - shake.started));
    }
    // Erased only after the loop above: a shake that is over gets offset 0 there, which puts its
    // body back exactly at rest.
    std::erase_if(shakes_, [&](const Shake& s) { return !s.body || now - s.started >= seconds; });
}

void RefusedDropShake::Begin(Item& item) {
    Foldable* body = item.FoldController();
    if (!body) return;
    platform::Transform& t = body->transform();
    for (Shake& shake : shakes_)
        if (shake.body.get() == &t) {  // shaken again before the last one ended: from the start
            // The stored rest is kept, since localPosition may hold a shaken position at this
            // moment.
            shake.started = platform::Time::time();
            return;
        }
    const platform::Camera* camera = platform::Camera::main();
    const platform::Vec3 right = camera ? camera->transform().rotation() * platform::Vec3::Right() : platform::Vec3::Right();
    const platform::Transform* parent = t.parent();
    // localPosition is relative to the parent, so the camera's right is turned into the parent's
    // space by its inverse rotation.
    const platform::Vec3 sideways = parent ? platform::Quat::Inverse(parent->rotation()) * right : right;
    shakes_.push_back({platform::Ref<platform::Transform>(&t), t.localPosition, sideways, platform::Time::time()});
}

BOOST_DESCRIBE_STRUCT(RefusedDropShake, (platform::Behaviour), (seconds, cycles, amplitude))
TIDYFOLD_REFLECT_CLASS(RefusedDropShake)
