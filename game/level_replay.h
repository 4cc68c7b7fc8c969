#pragma once
// A won level chosen again on the level map, for the next scene load only. The request is kept in
// the preferences key "Replay" (the level's number, 1-based) so that it survives the reload; the
// game manager takes it, and so clears it, when it builds the level. Only a level already won
// (1 ..."Level") is taken; any other stored value is dropped and the level flow goes on as usual.
#include <cstdint>
#include <optional>

class LevelReplay {
public:
    static constexpr const char* kKey = "Replay";

    LevelReplay() = delete;

    // Asks for `level` to be built at the next scene load (ignored there unless it was won).
    static void Request(int32_t level);
    // The level asked for, if it is a won one; the request is cleared either way.
    static std::optional<int32_t> Take();
};
