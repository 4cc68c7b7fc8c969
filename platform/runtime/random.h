#pragma once
// The engine's one shared, seedable random generator.
#include <cstdint>

namespace platform {

class Random {
public:
    static void InitState(uint32_t seed);
    // A float in [min, max], both ends included (order of the bounds does not matter); one draw.
    static float Range(float min, float max);
    // An integer in [min, max), every value equally likely; min when max <= min. One draw, or
    // more with a chance below (max - min) / 2^32.
    static int Range(int min, int max);
    // A float in [0, 1], both ends included.
    static float value();
    // The raw 32-bit draw behind the others.
    static uint32_t NextUInt();
};

}  // namespace platform
