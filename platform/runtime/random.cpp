#include "platform/runtime/random.h"

#include <algorithm>
#include <random>

namespace platform {
namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(5489u);
    return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }
uint32_t Random::NextUInt() { return Generator()(); }

float Random::value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

float Random::Range(float min, float max) {
    // Rounding can carry min + (max - min) one step past the upper bound.
    return std::clamp(min + (max - min) * value(), std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    constexpr uint64_t kDraws = uint64_t(1) << 32;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Only draws below the largest multiple of the span map evenly onto it; the few above it
    // (fewer than span in 2^32) are drawn again. Small spans thus almost never take a second
    // draw, and a seeded run keeps the values of the plain remainder.
    const uint64_t limit = kDraws - kDraws % span;
    uint64_t draw = NextUInt();
    while (draw >= limit) draw = NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

}  // namespace platform
