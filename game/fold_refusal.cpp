/*
 * Compares the fold controller's state with what was remembered a frame earlier and answers the
 * differences with a shake and a sound. Update detects the event, Begin records the shake, and
 * StepShakes moves the bodies and drops finished shakes. The comparisons have to come before
 * watched_, lastSelected_ and pressedLastFrame_ are overwritten at the end of Update.
 */
#include "game/fold_refusal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/desk.h"
#include "game/fold_hints.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "game/sound/game_sound_bank.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/render/camera.h"
#include "platform/runtime/time.h"

namespace {

// Null as well once folding is complete, because the controller then stops its routine.
Foldable* FoldingOnDesk() {
    Desk* desk = GameManager::Instance().desk.get();
    Item* item = desk ? desk->item.get() : nullptr;
    if (!item || item->placeable) return nullptr;
    Foldable* foldable = item->FoldController();
    return foldable && foldable->IsRoutineRunning(Foldable::kFoldRoutine) ? foldable : nullptr;
}

}  // namespace

float FoldRefusal::OffsetAt(float t) const {
    if (seconds <= 0 || t <= 0 || t >= seconds) return 0;
    const float p = t / seconds;
    // A sine that fades linearly. With 0.25 seconds and 3 cycles, t = 0.0208 gives p = 1/12, so
    // the sine is 1 and the offset 11/12, about 0.92.
    return std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(cycles) * p) * (1 - p);
}

void FoldRefusal::Update() {
    Foldable* foldable = FoldingOnDesk();
    if (foldable && foldable == watched_.get()) {
        // The fold controller's routine ran after last frame's behaviours: a selection it cleared
        // without a press and without a move starting was a direction the part did not take.
        if (lastSelected_ && !foldable->selectedPart && !foldable->moving && !pressedLastFrame_) {
            ++refused_;
            Begin(lastSelected_->transform());
            platform::Audio::Play(GameSoundBank::kRefuse);
        }
        const bool wrong = !foldable->moving && FoldHints::AllMovedButWrong(*foldable, starts_);
        // Answers only the change into the wrong state; leaving that state arms it again.
        if (wrong && !wasWrong_) {
            ++wrongAnswered_;
            Begin(foldable->transform());
            platform::Audio::Play(GameSoundBank::kWrongFold);
        }
        wasWrong_ = wrong;
    } else {
        wasWrong_ = false;
    }
    if (foldable != watched_.get()) {
        // Start cells are taken only when the watched item changes. An absent part gets a filler
        // cell, so the indexes stay in step with foldables.
        starts_.clear();
        if (foldable)
            for (const auto& part : foldable->foldables) starts_.push_back(part ? part->progress : platform::Vec2i{});
    }
    watched_ = foldable;
    lastSelected_ = foldable ? foldable->selectedPart : nullptr;
    pressedLastFrame_ = platform::Input::PointerDown();
    StepShakes();
}

void FoldRefusal::OnDisable() {
    // Without this a body disabled in mid-shake would keep its sideways offset.
    for (Shake& shake : shakes_)
        if (shake.body) shake.body->localPosition = shake.rest;
    shakes_.clear();
}

void FoldRefusal::Begin(platform::Transform& body) {
    for (Shake& shake : shakes_)
        if (shake.body.get() == &body) {
            // Only the clock restarts. Reading localPosition again in mid-shake would make the
            // displaced position the new rest.
            shake.started = platform::Time::time();
            return;
        }
    const platform::Camera* camera = platform::Camera::main();
    const platform::Vec3 right = camera ? camera->transform().rotation() * platform::Vec3::Right() : platform::Vec3::Right();
    const platform::Transform* parent = body.parent();
    // localPosition is in the parent's space, so the camera's right is turned into that space.
    const platform::Vec3 sideways = parent ? platform::Quat::Inverse(parent->rotation()) * right : right;
    shakes_.push_back({platform::Ref<platform::Transform>(&body), body.localPosition, sideways, platform::Time::time()});
}

void FoldRefusal::StepShakes() {
    const float now = platform::Time::time();
    for (Shake& shake : shakes_)
        if (shake.body)
            shake.body->localPosition = shake.rest + shake.sideways * (amplitude * OffsetAt(now - shake.started));
    // Erased after the positions are written: at `seconds` the offset is 0, so the last write
    // leaves the body exactly at rest.
    std::erase_if(shakes_, [&](const Shake& s) { return !s.body || now - s.started >= seconds; });
}

BOOST_DESCRIBE_STRUCT(FoldRefusal, (platform::Behaviour), (seconds, cycles, amplitude))
TIDYFOLD_REFLECT_CLASS(FoldRefusal)
