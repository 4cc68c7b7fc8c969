#include "game/player.h"

#include "game/item.h"
#include "platform/object/reflect.h"

void Player::StartGame() { StartRoutine(kInputRoutine, InputRoutine()); }

platform::Routine Player::InputRoutine() {
    // PLACEHOLDER: the pick, drag and drop steps are not written yet; until then the routine
    // only runs, frame after frame, so that the level flow can start and stop it by name.
    for (;;) co_await platform::NextFrame{};
}

BOOST_DESCRIBE_STRUCT(Player, (platform::Behaviour), (heldItem, StartGame))
TIDYFOLD_REFLECT_CLASS(Player)
