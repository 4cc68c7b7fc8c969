/*
 * Request stores the level unchecked; Take deletes the key before it tests the range, so a
 * rejected request does not come back at a later load.
 */
#include "game/level_replay.h"

#include "game/level_preference.h"
#include "platform/storage/preferences.h"

void LevelReplay::Request(int32_t level) { platform::Preferences::SetInt(kKey, level); }

std::optional<int32_t> LevelReplay::Take() {
    if (!platform::Preferences::HasKey(kKey)) return std::nullopt;
    const int32_t level = platform::Preferences::GetInt(kKey, 0);
    platform::Preferences::DeleteKey(kKey);
    if (level < 1 || level > LevelPreference::Get()) return std::nullopt;
    return level;
}
