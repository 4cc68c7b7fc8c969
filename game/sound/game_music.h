#pragma once
// The game's music: one calm loop for each room, made from code (no music files ship), each made
// only when its room is first played (Audio::AddSoundLater) so that start-up does not wait for it.
// Soft pads under a few plucked notes, in a major key at a walking tempo, with no beat and nothing
// high: a bedroom in C at 72 beats a minute, a laundry room in G at 80, a child's room in F at 88.
// Each is 40 to 50 seconds long and repeats without a seam, and sits about 10 dB under the
// effects (kLoopRms against theirs), peaking far below full scale so that the mix never clips.
#include <string>

#include "platform/audio/sound_clip.h"
#include "platform/audio/voice.h"

class GameMusic {
public:
    static constexpr int kRooms = 3;
    // The levels of a room: template numbers 1-20 are room 0, 21-40 room 1, 41-60 room 2.
    static constexpr int kLevelsPerRoom = 20;
    // The loops' RMS, of full scale (-33 dBFS).
    static constexpr float kLoopRms = 0.0224f;

    GameMusic() = delete;

    // The room of a level's template number (1 = the first template); past the last room's
    // levels, the last room.
    static int RoomOf(int templateNumber);
    // "music-0", "music-1", ...: the name of the room's loop among the sounds.
    static std::string LoopName(int room);
    // Adds the room's loop to the sounds, to be made later (Audio::AddSoundLater), if it is not
    // there yet; its id.
    static platform::SoundId Load(int room);
    // Makes the room's loop now (rooms out of range: the nearest).
    static platform::SoundClip MakeLoop(int room);
};
