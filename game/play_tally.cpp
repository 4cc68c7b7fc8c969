/*
 * Finds slips by comparing each frame with what it remembered from the last: the held item for
 * refused drops, and a trail of cells per fold part for moves back and wrong branches. Start looks
 * up the objects to watch, Update adds to counted_, and slips() copies that and fills in the idle
 * swipes from the refusal's own count.
 */
#include "game/play_tally.h"

#include <algorithm>

#include "game/fold_plan.h"
#include "game/fold_refusal.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "game/player.h"
#include "game/refused_drop_shake.h"
#include "platform/object/reflect.h"
#include "platform/scene/scene.h"

void PlayTally::Start() {
    player_ = platform::FindObjectOfType<Player>();
    refusal_ = platform::FindObjectOfType<FoldRefusal>();
    manager_ = platform::FindObjectOfType<GameManager>();
}

void PlayTally::Update() {
    WatchDrops();
    WatchParts();
}

PlaySlips PlayTally::slips() const {
    PlaySlips s = counted_;
    if (refusal_) s.idleSwipes = refusal_->refusedSwipes();
    return s;
}

void PlayTally::WatchDrops() {
    Item* held = player_ ? player_->heldItem.get() : nullptr;
    // The release happened in the player's routine after the last frame's behaviours.
    if (held_ && held_.get() != held && RefusedDropShake::WasRefused(*held_)) ++counted_.refusedDrops;
    // Stored after the comparison, because a release shows only as a difference from last frame's
    // item.
    held_ = held;
}

void PlayTally::WatchParts() {
    if (!manager_) return;
    for (const auto& item : manager_->items) {
        const Foldable* foldable = item ? item->FoldController() : nullptr;
        if (!foldable) continue;
        for (const auto& part : foldable->foldables) {
            if (!part) continue;
            auto trail = std::find_if(trails_.begin(), trails_.end(), [&](const Trail& t) { return t.part == part; });
            // A part met for the first time starts its trail at its present cell and counts no
            // slip.
            if (trail == trails_.end()) {
                trails_.push_back({part, part->progress, {}, part->progress});
                continue;
            }
            const platform::Vec2i now = part->progress;
            if (now == trail->at) continue;
            // After A, B, C the trail holds A and B; returning to B counts once and pops B, so
            // going on to A counts again.
            if (!trail->came.empty() && trail->came.back() == now) {
                ++counted_.movesBack;
                trail->came.pop_back();
            } else {
                // Counts only the step that enters a wrong branch, not further steps inside it.
                if (FoldPlan::InWrongBranch(*part, trail->start, now) &&
                    !FoldPlan::InWrongBranch(*part, trail->start, trail->at))
                    ++counted_.wrongBranches;
                trail->came.push_back(trail->at);
            }
            trail->at = now;
        }
    }
}

BOOST_DESCRIBE_STRUCT(PlayTally, (platform::Behaviour), ())
TIDYFOLD_REFLECT_CLASS(PlayTally)
