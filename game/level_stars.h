#pragma once
// The best stars of each won level, kept in the preferences under "Stars.<level>" (the level's
// number as the player sees it: "Stars.1" for the first). A stored value outside 0..3 (a damaged
// or edited file) reads as 0, as does a level never won.
#include <cstdint>
#include <string>

class LevelStars {
public:
    static constexpr const char* kKeyPrefix = "Stars.";

    LevelStars() = delete;

    static std::string KeyOf(int64_t level);
    // The best stars of `level` (1-based), 0..3.
    static int Best(int64_t level);
    // Keeps `stars` (held within 0..3) when it beats the best so far; returns the best after it.
    static int Record(int64_t level, int stars);
};
