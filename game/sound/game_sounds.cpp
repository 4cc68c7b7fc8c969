/*
 * Turns changes in play into sounds by comparing each frame with what was remembered from the one
 * before. Update hands the manager found in Start to four watchers, which cover the held item, the
 * folding parts, the items and the level; each updates its own memory as it goes, so one change
 * sounds once. The swish is the exception, as it lasts over many frames: WatchFolding starts and
 * steers it, and StopSwish ends it and resets its level.
 */
#include "game/sound/game_sounds.h"

#include <algorithm>
#include <cmath>

#include "game/desk.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "game/player.h"
#include "game/sound/game_sound_bank.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

using platform::Audio;
using platform::Ref;

namespace {

// How much of the way to its new level the swish goes each frame: it follows the finger
// closely without jumping with each uneven frame.
constexpr float kSwishFollow = 0.45f;
// The swish starts once it is this loud (of its full level).
constexpr float kAudibleSwish = 0.02f;

// The state hashes of the part's moves, hashed once when the part starts being watched.
std::vector<int> MoveHashes(const FoldablePart& part) {
    std::vector<int> hashes;
    hashes.reserve(part.foldSituations.size());
    for (const FoldSituation& row : part.foldSituations)
        hashes.push_back(platform::Animator::StringToHash(row.animationName));
    return hashes;
}

}  // namespace

void GameSounds::Awake() { GameSoundBank::Load(); }

void GameSounds::Start() { gameManager = platform::FindObjectOfType<GameManager>(); }

void GameSounds::Update() {
    GameManager* manager = gameManager.get();
    if (!manager) return;
    WatchHands(*manager);
    WatchFolding(*manager);
    WatchItems(*manager);
    WatchLevel(*manager);
}

// The loop is steered and ended from Update, so it has to be stopped here or it could play on
// unattended.
void GameSounds::OnDisable() { StopSwish(); }

void GameSounds::WatchHands(GameManager& manager) {
    Player* player = manager.player.get();
    Item* held = player ? player->heldItem.get() : nullptr;
    // An exchange of one held item for another within a frame passes this test and plays both the
    // release sound and the pick.
    if (held == lastHeld.get()) return;
    if (const Item* dropped = lastHeld.get()) {
        switch (manager.WhereReleased(*dropped)) {
            case GameManager::Release::Stored: Audio::Play(GameSoundBank::kStore); break;
            case GameManager::Release::OnDesk: Audio::Play(GameSoundBank::kDrop); break;
            case GameManager::Release::PutBack: Audio::Play(GameSoundBank::kReject); break;
        }
    }
    if (held) Audio::Play(GameSoundBank::kPick);
    lastHeld = held;
}

void GameSounds::FollowDesk(Item* onDesk) {
    if (onDesk == deskItem.get()) return;
    deskItem = onDesk;
    partsSeen.clear();
    const Foldable* foldable = onDesk ? onDesk->FoldController() : nullptr;
    if (!foldable) return;
    for (const auto& part : foldable->foldables) {
        if (!part) continue;
        PartSeen seen{part, part->GetComponent<platform::Animator>(), MoveHashes(*part), part->situation};
        // Without this first call, a part already at 0.6 of a move would report a jump of 0.6 in
        // the same frame.
        Moved(seen);  // takes the animation's state of the moment as the start
        partsSeen.push_back(std::move(seen));
    }
}

// Each call overwrites the remembered state and time, so a second call in the same frame measures
// from the first and no longer sees the frame's movement.
float GameSounds::Moved(PartSeen& seen) {
    const platform::Animator* animator = seen.animator.get();
    if (!animator || !seen.part) return 0;
    const platform::AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo();
    // A move's state newly playing starts from its beginning.
    const float before = now.shortNameHash == seen.state ? seen.time : 0.0f;
    seen.state = now.shortNameHash;
    seen.time = now.normalizedTime;
    const bool playsAMove =
        std::find(seen.moveHashes.begin(), seen.moveHashes.end(), now.shortNameHash) != seen.moveHashes.end();
    // The distance has no sign: scrubbing back from 0.5 to 0.4 counts as 0.1, just like going
    // forward.
    return playsAMove ? std::fabs(now.normalizedTime - before) : 0.0f;
}

void GameSounds::WatchFolding(GameManager& manager) {
    const Desk* desk = manager.desk.get();
    FollowDesk(desk ? desk->item.get() : nullptr);
    const Item* item = deskItem.get();
    const Foldable* foldable = item ? item->FoldController() : nullptr;

    float moved = 0;
    for (PartSeen& seen : partsSeen) {
        // The fastest part sets the level, so parts moving together are no louder than one. This
        // runs even when nothing is being folded, which keeps the remembered times fresh for the
        // next fold.
        moved = std::max(moved, Moved(seen));
        if (seen.part && seen.part->situation != seen.situation) {
            seen.situation = seen.part->situation;
            Audio::Play(GameSoundBank::kSnap);
        }
    }
    if (!foldable || !foldable->moving) {
        StopSwish();
        return;
    }
    const float dt = platform::Time::deltaTime();
    if (dt <= 0) return;  // the clock stands still: so does the swish
    // A step of 0.04 in 0.02 s is a speed of 2, half of kFullSwishSpeed, so the target is 0.5;
    // from silence the level then goes to 0.225 and next to about 0.35.
    const float target = std::min(moved / dt / kFullSwishSpeed, 1.0f);
    currentSwishLevel += (target - currentSwishLevel) * kSwishFollow;
    const float volume = kSwishVolume * currentSwishLevel, pitch = 0.85f + 0.35f * currentSwishLevel;
    if (Audio::isPlaying(swish)) {
        Audio::SetVolume(swish, volume);
        Audio::SetPitch(swish, pitch);
    } else if (currentSwishLevel >= kAudibleSwish) {  // a press that does not move the part is silent
        swish = Audio::PlayLoop(GameSoundBank::kFold, volume, pitch);
    }
}

void GameSounds::StopSwish() {
    if (swish) Audio::Stop(swish);
    // With the level back at 0, the next fold swells from silence again.
    swish = {};
    currentSwishLevel = 0;
}

void GameSounds::WatchItems(GameManager& manager) {
    // Filled only while empty, with each item's present flag, so an item that is already placeable
    // at that moment does not chime.
    if (itemsSeen.empty())
        for (const auto& item : manager.items)
            if (item) itemsSeen.push_back({item, item->placeable});
    for (ItemSeen& seen : itemsSeen) {
        const Item* item = seen.item.get();
        if (!item || item->placeable == seen.placeable) continue;
        // Losing the flag is remembered silently, so that the item can chime again later.
        seen.placeable = item->placeable;
        if (seen.placeable) Audio::Play(GameSoundBank::kPlaceable);
    }
}

void GameSounds::WatchLevel(GameManager& manager) {
    const LevelState state = manager.state();
    if (state == lastState) return;
    // Stored before the test for a win, so that leaving Won is noticed too and a later win sounds
    // again.
    lastState = state;
    if (state != LevelState::Won) return;
    Audio::Play(manager.playedLevel() % kGroupOfLevels == 0 ? GameSoundBank::kGroupWin : GameSoundBank::kWin);
}

BOOST_DESCRIBE_STRUCT(GameSounds, (platform::Behaviour), ())
TIDYFOLD_REFLECT_CLASS(GameSounds)
