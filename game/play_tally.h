#pragma once
// PlayTally: counts the slips of the level being played (see StarRule), for the stars the won
// panel gives. It watches without taking part: the player's releases (a drop sent back), the fold
// refusal's count of swipes that moved nothing, and each fold part's cell, which tells a move
// back (the part returns to the cell it came from) and a step into a wrong branch (onto a cell
// the fewest swipes from its start never pass).
#include <vector>

#include "game/star_rule.h"
#include "platform/math/vec2i.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

class FoldablePart;
class FoldRefusal;
class GameManager;
class Item;
class Player;

class PlayTally : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(PlayTally)

    PlayTally() = default;
    PlayTally(const PlayTally& other) : platform::Behaviour(other) {}

    void Start() override;
    void Update() override;

    // The slips so far, this frame's included.
    PlaySlips slips() const;
    // The stars the level earns if it is won as played so far.
    int stars() const { return StarRule::StarsFor(slips()); }

private:
    struct Trail {
        platform::Ref<FoldablePart> part;
        platform::Vec2i start;
        std::vector<platform::Vec2i> came;  // the cells it left, the latest last
        platform::Vec2i at;
    };
    void WatchDrops();
    void WatchParts();

    platform::Ref<Player> player_;
    platform::Ref<FoldRefusal> refusal_;
    platform::Ref<GameManager> manager_;
    platform::Ref<Item> held_;
    std::vector<Trail> trails_;
    PlaySlips counted_;
};
