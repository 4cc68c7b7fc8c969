#pragma once
// The preferences key "Sound": 1 when the game plays its sounds, 0 when the player turned them
// off; absent (a first run, or after the debug menu cleared the store) counts as 1.

class SoundPreference {
public:
    static constexpr const char* kKey = "Sound";

    SoundPreference() = delete;

    static bool On();
    static void Set(bool on);
};
