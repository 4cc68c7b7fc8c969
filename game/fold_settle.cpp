/*
 * Compares the desk's item each frame with the one being watched; a change restarts the watch,
 * otherwise each part's situation is checked against the copy kept here. A difference stamps the
 * start time, and the scale of the fold controller's object follows from the time passed since.
 */
#include "game/fold_settle.h"

#include <algorithm>

#include "game/desk.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "kestrix/math/easing.h"
#include "platform/object/reflect.h"
#include "platform/runtime/time.h"

float FoldSettle::ScaleAt(float t) const {
    // Returning here for a zero or negative `seconds` keeps the division below valid. With swell
    // 0.05 the scale starts at 1.05 and ends at 1.
    if (seconds <= 0 || t >= seconds) return 1;
    const float p = std::max(t, 0.0f) / seconds;
    return 1 + swell - swell * Kestrix::Easing::Interpolate(p, Kestrix::Easing::EaseType::BackEaseOut);
}

void FoldSettle::Watch(Item& item) {
    item_ = &item;
    parts_.clear();
    for (FoldablePart* part : item.GetComponentsInChildren<FoldablePart>(true))
        parts_.push_back({platform::Ref<FoldablePart>(part), part->situation});
}

void FoldSettle::Update() {
    const GameManager& manager = GameManager::Instance();
    Item* onDesk = manager.desk ? manager.desk->item.get() : nullptr;
    if (onDesk != item_.get()) {
        if (body_ && started_ >= 0) body_->localScale = rest_;  // left the desk mid-settle
        started_ = -1;
        body_ = nullptr;
        parts_.clear();
        item_ = nullptr;
        if (onDesk) Watch(*onDesk);
    }
    if (!item_) return;

    bool moved = false;
    for (Watched& w : parts_) {
        if (!w.part || w.part->situation == w.situation) continue;
        w.situation = w.part->situation;
        moved = true;
    }
    const float now = platform::Time::time();
    if (moved) {
        // A part finishing during a settle restarts just the clock: rest_ is not read again,
        // because the swollen scale would be taken for the resting one.
        if (started_ < 0) {
            Foldable* controller = item_->FoldController();
            body_ = controller ? platform::Ref<platform::Transform>(&controller->transform()) : nullptr;
            if (body_) rest_ = body_->localScale;
        }
        started_ = now;
    }
    if (started_ < 0 || !body_) return;
    const float s = ScaleAt(now - started_);
    body_->localScale = {rest_.x * s, rest_.y, rest_.z * s};
    // From `seconds` on ScaleAt gives exactly 1, so the write above has already restored rest_.
    if (now - started_ >= seconds) started_ = -1;
}

BOOST_DESCRIBE_STRUCT(FoldSettle, (platform::Behaviour), (seconds, swell))
TIDYFOLD_REFLECT_CLASS(FoldSettle)
