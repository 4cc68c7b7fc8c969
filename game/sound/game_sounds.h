#pragma once
// GameSounds: the sounds of play, for a scene with a GameManager. It watches the level each frame,
// without taking part in it, and answers what happened since the frame before:
//   - an item picked up: "pick"; let go: "store" when it left the manager's items (put in the
//     wardrobe), "drop" when it now lies on the desk, "reject" when it goes back;
//   - a fold part moving: the "fold" swish, a loop whose volume and pitch follow the speed of the
//     part's animation (the scrub under the finger, then the snap); it fades when the move ends;
//   - a part's move completed (its situation changed): "snap";
//   - an item becoming placeable: "placeable"; the level won: "win", or "group-win" when it ends a
//     group of kGroupOfLevels (levels 10, 20, ...).
// It makes the game's sounds (GameSoundBank) when it is created, if they are not there yet.
#include <string>
#include <vector>

#include "game/level_state.h"
#include "platform/audio/voice.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

namespace platform {
class Animator;
}
class Foldable;
class FoldablePart;
class GameManager;
class Item;

class GameSounds : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(GameSounds)

    // The animation speed (normalized time per second) at which the swish is at its loudest.
    static constexpr float kFullSwishSpeed = 4.0f;
    static constexpr float kSwishVolume = 0.8f;
    static constexpr int kGroupOfLevels = 10;

    GameSounds() = default;
    GameSounds(const GameSounds& other) : platform::Behaviour(other) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The swish's level now: 0 (silent) to 1 (a part moving at kFullSwishSpeed or faster).
    float swishLevel() const { return currentSwishLevel; }

private:
    struct ItemSeen {
        platform::Ref<Item> item;
        bool placeable = false;
    };
    struct PartSeen {
        platform::Ref<FoldablePart> part;
        platform::Ref<platform::Animator> animator;
        std::vector<int> moveHashes;  // the state hashes of the part's moves
        std::string situation;
        int state = 0;  // the animator's state (name hash) and its time, a frame ago
        float time = 0;
    };

    void WatchHands(GameManager& manager);
    void WatchFolding(GameManager& manager);
    void WatchItems(GameManager& manager);
    void WatchLevel(GameManager& manager);
    void FollowDesk(Item* onDesk);
    // How far the part's animation moved since the last frame, in normalized time; 0 for a part
    // that plays none of its moves.
    static float Moved(PartSeen& seen);
    void StopSwish();

    platform::Ref<GameManager> gameManager;
    platform::Ref<Item> lastHeld;
    std::vector<ItemSeen> itemsSeen;
    platform::Ref<Item> deskItem;  // the item whose parts are watched
    std::vector<PartSeen> partsSeen;
    platform::Voice swish;
    float currentSwishLevel = 0;
    LevelState lastState = LevelState::Built;
};
