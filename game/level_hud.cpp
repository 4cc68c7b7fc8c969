/*
 * The count label is rewritten only when the number of items differs from shownCount_, whose
 * starting value, the largest size_t, matches no real count, so the Update called from Start fills
 * the label at once.
 */
#include "game/level_hud.h"

#include "game/game_manager.h"
#include "platform/object/reflect.h"

void LevelHud::Start() {
    if (levelText) levelText->text = "Level " + std::to_string(GameManager::Instance().playedLevel());
    Update();
}

void LevelHud::Update() {
    const size_t count = GameManager::Instance().items.size();
    if (count == shownCount_) return;
    shownCount_ = count;
    if (itemsLeftText) itemsLeftText->text = ItemsLeft(count);
}

std::string LevelHud::ItemsLeft(size_t count) {
    if (count == 0) return "All tidy!";
    return std::to_string(count) + (count == 1 ? " item left" : " items left");
}

BOOST_DESCRIBE_STRUCT(LevelHud, (platform::Behaviour), (levelText, itemsLeftText))
TIDYFOLD_REFLECT_CLASS(LevelHud)
