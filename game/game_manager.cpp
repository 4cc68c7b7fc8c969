/*
 * Takes one level from building to its win or loss, with state_ marking the stage reached. Awake
 * chooses the level and instantiates its template; Start then gathers the objects of the scene, so
 * it depends on Awake having run. During play the items list decides both where a released item
 * went and when the level is won. replay_ selects between a requested level and the stored count
 * when building, reporting and counting.
 */
#include "game/game_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/analytics.h"
#include "game/desk.h"
#include "game/high_light.h"
#include "game/item.h"
#include "game/level.h"
#include "game/level_preference.h"
#include "game/level_replay.h"
#include "game/place.h"
#include "game/player.h"
#include "game/wardrobe.h"
#include "kestrix/engine/input_panel.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/haptics.h"
#include "platform/ui/event_trigger.h"

using platform::Ref;

namespace {

constexpr int kTargetFrameRate = 60;
constexpr const char* kTutorialPanel = "TutorialPanel";

// Switches a place's collider and highlight together.
void Offer(Place& place, bool offered) {
    if (auto* collider = place.GetComponent<platform::Collider>()) collider->SetEnabled(offered);
    HighLight::Show(place, offered);
}

template <typename T>
std::vector<Ref<T>> AllOfType() {
    // A snapshot: objects created after the call are not in it.
    std::vector<Ref<T>> out;
    for (T* t : platform::FindObjectsOfType<T>()) out.emplace_back(t);
    return out;
}

}  // namespace

// replay_, playedLevel_, builtTemplate_ and state_ are not copied, so a copy does not take over
// the progress of a running level.
GameManager::GameManager(const GameManager& other)
    : SceneSingleton(other),
      wardrobe(other.wardrobe),
      desk(other.desk),
      places(other.places),
      player(other.player),
      items(other.items),
      wonPanel(other.wonPanel),
      lostPanel(other.lostPanel),
      levels(other.levels) {}

void GameManager::Awake() {
    platform::Application::setTargetFrameRate(kTargetFrameRate);
    // A replay asked for by the level map is taken (and so forgotten) by the build it was meant for.
    replay_ = LevelReplay::Take();
    // The stored count starts at 0 and replay numbers at 1, hence the + 1 on one side only.
    // Widening comes first, so a count of 2147483647 gives 2147483648 without overflow.
    playedLevel_ = replay_ ? static_cast<int64_t>(*replay_) : static_cast<int64_t>(LevelPreference::Get()) + 1;
    CreateLevel();
    state_ = LevelState::Built;
}

void GameManager::Start() {
    wardrobe = platform::FindObjectOfType<Wardrobe>();
    desk = platform::FindObjectOfType<Desk>();
    items = AllOfType<Item>();
    player = platform::FindObjectOfType<Player>();
    places = AllOfType<Place>();
    // The tutorial panel is left as the scene has it only while the stored count is 0.
    if (LevelPreference::Get() != 0)
        if (auto* tutorial = platform::SceneObject::Find(kTutorialPanel)) tutorial->SetActive(false);
    state_ = LevelState::WaitingForTap;
}

// Reports the first problem found; an empty string means that none was found.
std::string GameManager::CheckBindings() const {
    if (levels.empty()) return "levels: at least one level template is needed";
    for (size_t i = 0; i < levels.size(); ++i)
        if (!levels[i]) return "levels[" + std::to_string(i) + "]: names no level template";
    return {};
}

void GameManager::CreateLevel() {
    if (levels.empty()) return;
    const auto count = static_cast<int32_t>(levels.size());
    // A negative stored count (a damaged preferences file) still names a template.
    int32_t index = (replay_ ? *replay_ - 1 : LevelPreference::Get()) % count;
    // The % operator keeps the sign of its left side. With 5 templates a count of 7 gives 2, and
    // -3 stays -3 until 5 is added, giving 2 as well. A replay of level 6 gives 0.
    if (index < 0) index += count;
    builtTemplate_ = index;
    if (Level* level = levels[static_cast<size_t>(index)].Load()) platform::Instantiate(*level);
}

void GameManager::StartGame() {
    Analytics::SendLevelStart(PlayedLevelText());
    platform::Destroy(Kestrix::InputPanel::Instance().GetComponent<platform::EventTrigger>());
    if (player) player->StartGame();
    state_ = LevelState::Playing;
}

void GameManager::CheckGameEnd() {
    // The list's length decides, so an entry counts until it is removed from items, even if its
    // object is gone.
    if (items.empty()) LevelWin();
}

void GameManager::HighlightItems(Ref<Item> item) {
    // An empty reference means no item is being offered a target: the desk and all places are
    // switched off.
    if (!item) {
        if (desk) HighLight::Show(*desk, false);
        for (auto& place : places)
            if (place) Offer(*place, false);
        return;
    }
    if (item->placeable) {
        const std::string& name = item->sceneObject().GetName();
        // Places with the item's name take precedence. If one is called "Shirt", an item "Shirt"
        // is offered only places of that name; if none is, it is offered the places with an empty
        // objectName.
        const bool named =
            std::any_of(places.begin(), places.end(), [&](const Ref<Place>& p) { return p && p->objectName == name; });
        // Visits every place, so those that do not fit are switched off in the same pass.
        for (auto& place : places)
            if (place) Offer(*place, named ? place->objectName == name : place->objectName.empty());
        return;
    }
    // An item still to be folded can only go to the desk, and only while the desk is free.
    if (desk && !desk->item) HighLight::Show(*desk, true);
}

GameManager::Release GameManager::WhereReleased(const Item& item) const {
    // Membership is tested first: an item that has left the list counts as stored even if the desk
    // still refers to it.
    if (std::none_of(items.begin(), items.end(), [&](const Ref<Item>& i) { return i.get() == &item; }))
        return Release::Stored;
    return desk && desk->item.get() == &item ? Release::OnDesk : Release::PutBack;
}

void GameManager::LevelWin() { EndLevel(true); }

void GameManager::LevelFail() { EndLevel(false); }

// A level ends once: a second win or loss of the same level would report it again and, for a
// win, count it twice in "Level".
void GameManager::EndLevel(bool won) {
    if (state_ == LevelState::Won || state_ == LevelState::Lost) return;
    // Read before the count is raised below, since outside a replay the text comes from
    // LevelPreference.
    const std::string level = PlayedLevelText();
    Analytics::SendLevelComplete(level, 0.0f, won);
    // Winning a replay leaves the stored count alone. Otherwise it rises by one and stays put at
    // the int32_t maximum.
    if (won && !replay_) {
        const int32_t levelsWon = LevelPreference::Get();
        LevelPreference::Set(levelsWon < std::numeric_limits<int32_t>::max() ? levelsWon + 1 : levelsWon);
    }
    state_ = won ? LevelState::Won : LevelState::Lost;
    if (const auto& panel = won ? wonPanel : lostPanel) panel->SetActive(true);
    if (won) platform::Haptics::Heavy();
    if (player) player->StopRoutine(Player::kInputRoutine);
    platform::Log::Info(won ? "Level Win!" : "Level Fail!");
}

std::string GameManager::PlayedLevelText() const {
    return replay_ ? std::to_string(*replay_) : LevelPreference::LevelText();
}

void GameManager::RetryLevel() {
    platform::Haptics::Heavy();
    // Passes no level on. The next GameManager to awake without a replay request goes by the
    // stored count: the following level after a counted win, the same one after a loss.
    platform::SceneManager::LoadScene(0);
}

BOOST_DESCRIBE_STRUCT(GameManager, (platform::Behaviour),
                      (wardrobe, desk, places, player, items, wonPanel, lostPanel, levels, CreateLevel, StartGame,
                       CheckGameEnd, HighlightItems, LevelWin, LevelFail, RetryLevel))

TIDYFOLD_REFLECT_ENUM(LevelState)
TIDYFOLD_REFLECT_CLASS(GameManager)
