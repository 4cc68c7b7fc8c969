/*
 * Works out the room from the current level template at creation, activates that room alone and
 * has it dress the shared scenery.
 */
#include "game/room_sequence.h"

#include <algorithm>

#include "game/game_manager.h"
#include "game/level_preference.h"
#include "game/room.h"
#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"

int RoomSequence::RoomOfTemplate(int templateIndex, int levelsPerRoom, int roomCount) {
    if (roomCount <= 0) return 0;
    // At least 1, so the division below cannot be by zero.
    const int perRoom = std::max(levelsPerRoom, 1);
    // With 20 a room and 3 rooms, template 19 gives 0, 20 gives 1, and 75 gives 3, held to 2.
    return std::clamp(std::max(templateIndex, 0) / perRoom, 0, roomCount - 1);
}

int RoomSequence::CurrentTemplate() {
    const auto* manager = platform::FindObjectOfType<GameManager>();
    if (!manager || manager->levels.empty()) return 0;
    if (manager->builtTemplate() >= 0) return manager->builtTemplate();  // a replay's room is its own
    const auto count = static_cast<int32_t>(manager->levels.size());
    int32_t index = LevelPreference::Get() % count;  // as the manager chooses it, negatives wrapped
    // The remainder keeps its sign: -1 of 60 templates becomes 59.
    if (index < 0) index += count;
    return index;
}

void RoomSequence::Awake() {
    // Without rooms the index would be 0, past the end of the empty list.
    if (rooms.empty()) return;
    shown_ = RoomOfTemplate(CurrentTemplate(), levelsPerRoom, static_cast<int>(rooms.size()));
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i]) rooms[i]->sceneObject().SetActive(static_cast<int>(i) == shown_);
    if (const auto& room = rooms[static_cast<size_t>(shown_)]) room->Dress();
}

BOOST_DESCRIBE_STRUCT(RoomSequence, (platform::Behaviour), (rooms, levelsPerRoom))
TIDYFOLD_REFLECT_CLASS(RoomSequence)
