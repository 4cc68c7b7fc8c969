#pragma once
// The preferences key "Music": 1 when the game plays its music, 0 when the player turned it off;
// absent (a first run, or after the debug menu cleared the store) counts as 1. The sound's own
// key ("Sound") silences the music as well; this one silences only the music.

class MusicPreference {
public:
    static constexpr const char* kKey = "Music";

    MusicPreference() = delete;

    static bool On();
    static void Set(bool on);
};
