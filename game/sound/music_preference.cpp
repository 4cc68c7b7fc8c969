/*
 * Keeps the music choice in the stored preferences, where any nonzero value reads as on.
 */
#include "game/sound/music_preference.h"

#include "platform/storage/preferences.h"

bool MusicPreference::On() { return platform::Preferences::GetInt(kKey, 1) != 0; }

void MusicPreference::Set(bool on) { platform::Preferences::SetInt(kKey, on ? 1 : 0); }
