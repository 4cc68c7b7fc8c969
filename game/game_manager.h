#pragma once
// GameManager: the entry of the game and the owner of one level's life, placed in the first scene.
//
// At creation it asks for 60 frames per second and instantiates the level template chosen by
// the preferences value "Level" (levels won so far) modulo the number of templates; a template
// is loaded when its level is first built, not with the scene (the first frame waits for one). On its first
// frame it collects the scene's desk, wardrobe, items, places and player, and hides the object
// "TutorialPanel" unless "Level" is 0. The starting tap (an event trigger on the input panel's
// object, wired in the scene) calls StartGame; placing the last item wins the level; the won and
// lost panels' controls call RetryLevel, which reloads the first scene and so builds the level
// that "Level" now names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/level_state.h"
#include "kestrix/core/scene_singleton.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/scene/asset_ref.h"

class Desk;
class Item;
class Level;
class Place;
class Player;
class Wardrobe;

class GameManager : public Kestrix::SceneSingleton<GameManager> {
public:
    TIDYFOLD_CLASS(GameManager)

    GameManager() = default;
    GameManager(const GameManager& other);

    platform::Ref<Wardrobe> wardrobe;
    platform::Ref<Desk> desk;
    // Every place of the scene from the first frame on; placed items take theirs out.
    std::vector<platform::Ref<Place>> places;
    platform::Ref<Player> player;
    // Every item of the scene from the first frame on; placed items are taken out.
    std::vector<platform::Ref<Item>> items;
    // Shown on a win / on a loss; inactive until then.
    platform::Ref<platform::SceneObject> wonPanel;
    platform::Ref<platform::SceneObject> lostPanel;
    // The level templates, in play order.
    std::vector<platform::AssetRef<Level>> levels;

    void Awake() override;
    void Start() override;
    // A scene file's manager names at least one level template, and every entry of `levels` names
    // one (a null builds nothing: a room that cannot be won). Whether each loads is the file
    // loader's check of its paths (all loaded by the validator).
    std::string CheckBindings() const override;

    // Instantiates the template of the current level (nothing when there are none), loading it
    // first if no earlier build has. Throws LoadError when the template does not load.
    void CreateLevel();
    // Starts play: the game-started event, the starting tap's trigger removed, the player's input on.
    void StartGame();
    // Wins the level when no item is left.
    void CheckGameEnd();
    // Shows where `item`, just picked up, may be dropped; with none, switches every target off.
    void HighlightItems(platform::Ref<Item> item);
    void LevelWin();
    void LevelFail();
    // Reloads the first scene of the build.
    void RetryLevel();

    LevelState state() const { return state_; }
    // The number (1-based) of the level being played: "Level" + 1, or the won level the level map
    // asked to replay. A replay is built and played like any level, but its win leaves "Level" as it
    // was, so the next level stays the one after the levels won.
    int64_t playedLevel() const { return playedLevel_; }
    bool replaying() const { return replay_.has_value(); }
    // The index in `levels` of the template built at creation (a replay's own), -1 before.
    int32_t builtTemplate() const { return builtTemplate_; }

    // Where an item the player let go of went: into its place (it is no longer among the items),
    // onto the desk, or back to where it lay (the drop refused).
    enum class Release { Stored, OnDesk, PutBack };
    Release WhereReleased(const Item& item) const;

private:
    void EndLevel(bool won);
    std::string PlayedLevelText() const;
    LevelState state_ = LevelState::Built;
    std::optional<int32_t> replay_;
    int64_t playedLevel_ = 1;  // fixed when the level is built: a win changes "Level" under it
    int32_t builtTemplate_ = -1;
};
