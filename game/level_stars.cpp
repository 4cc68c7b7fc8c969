/*
 * Keeps one star count per level in the preferences, which Record only ever raises above what Best
 * reads.
 */
#include "game/level_stars.h"

#include <algorithm>

#include "game/star_rule.h"
#include "platform/storage/preferences.h"

std::string LevelStars::KeyOf(int64_t level) { return kKeyPrefix + std::to_string(level); }

int LevelStars::Best(int64_t level) {
    const int32_t stored = platform::Preferences::GetInt(KeyOf(level), 0);
    return stored >= 0 && stored <= StarRule::kMostStars ? stored : 0;
}

int LevelStars::Record(int64_t level, int stars) {
    stars = std::clamp(stars, 0, StarRule::kMostStars);
    const int best = Best(level);
    // A stored 7 reads as 0, so a result of 1 replaces it.
    if (stars <= best) return best;
    platform::Preferences::SetInt(KeyOf(level), stars);
    return stars;
}
