#include "platform/runtime/random.h"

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

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(NextUInt() % span));
}

}  // namespace platform
