/*
 * Keeps the choice as an integer in the preferences; any nonzero value reads as on.
 */
#include "game/sound/sound_preference.h"

#include "platform/storage/preferences.h"

bool SoundPreference::On() { return platform::Preferences::GetInt(kKey, 1) != 0; }

void SoundPreference::Set(bool on) { platform::Preferences::SetInt(kKey, on ? 1 : 0); }
