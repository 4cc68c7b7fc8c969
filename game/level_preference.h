#pragma once
// The preferences key "Level": the number of levels won so far, 0-based, 0 when absent.
#include <cstdint>
#include <string>

class LevelPreference {
public:
    static constexpr const char* kKey = "Level";

    LevelPreference() = delete;

    static int32_t Get();
    static void Set(int32_t levelsWon);
    // The level number shown to analytics: "Level" + 1 in decimal, without leading zeros.
    static std::string LevelText();
};
