/*
 * Keeps the won-level count in the preferences and derives the displayed number from it.
 */
#include "game/level_preference.h"

#include "platform/storage/preferences.h"

int32_t LevelPreference::Get() { return platform::Preferences::GetInt(kKey, 0); }

void LevelPreference::Set(int32_t levelsWon) { platform::Preferences::SetInt(kKey, levelsWon); }

// Widened before the addition, so that the largest int32_t count cannot overflow.
std::string LevelPreference::LevelText() { return std::to_string(static_cast<int64_t>(Get()) + 1); }
