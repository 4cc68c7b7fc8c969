#pragma once
// RoomSequence: which room a level is played in. The levels move through `rooms` in groups of
// `levelsPerRoom` templates, in play order: with twenty a room, templates 1-20 are the first
// room's, 21-40 the second's, and so on; templates past the last group stay in the last room.
// The template is the game manager's ("Level" modulo its templates), so the room follows from it
// and cycles with it. At creation it shows the chosen room's scenery, hides the other rooms' and
// dresses the shared scenery in the room's colours (Room::Dress).
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

class Room;

class RoomSequence : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(RoomSequence)

    RoomSequence() = default;
    RoomSequence(const RoomSequence& other) = default;

    std::vector<platform::Ref<Room>> rooms;
    int levelsPerRoom = 20;

    // The room of a template (0-based), for `roomCount` rooms of `levelsPerRoom` templates each;
    // 0 when there are no rooms.
    static int RoomOfTemplate(int templateIndex, int levelsPerRoom, int roomCount);
    // The template the game manager builds for the stored "Level" (0 without a manager or levels).
    static int CurrentTemplate();

    void Awake() override;

    // The room shown, -1 before creation or without rooms.
    int shownRoom() const { return shown_; }

private:
    int shown_ = -1;
};
