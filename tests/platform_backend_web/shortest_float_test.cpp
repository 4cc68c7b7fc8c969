// The web build's float to_chars (shortest_float.h) held against this library's std::to_chars.
#include "platform/backend/web/compat/shortest_float.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

template <typename T>
void ExpectStandardText(T value) {
    char standard[64], own[64];
    const auto s = std::to_chars(standard, standard + sizeof standard, value);
    const auto o = platform::compat::ShortestToChars(own, own + sizeof own, value);
    ASSERT_EQ(std::string(own, o.ptr), std::string(standard, s.ptr)) << (sizeof(T) == 4 ? "float" : "double");
}

// Powers of two have their neighbours below twice as near as above: the shortest digits may lie
// above the value where the nearest ones of that length lie below it.
TEST(ShortestFloatTest, EveryPowerOfTwoGetsTheStandardsShortestText) {
    for (int e = -149; e <= 127; ++e) ExpectStandardText(std::ldexp(1.0f, e));
    for (int e = -1074; e <= 1023; ++e) ExpectStandardText(std::ldexp(1.0, e));
}

TEST(ShortestFloatTest, RandomAndEverydayValuesGetTheStandardsText) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        float single;
        double value;
        const uint32_t singleBits = static_cast<uint32_t>(bits);
        std::memcpy(&single, &singleBits, sizeof single);
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(single)) ExpectStandardText(single);
        if (std::isfinite(value)) ExpectStandardText(value);
        const float everyday = static_cast<float>(bits % 2000001) / 1000.0f - 1000.0f;
        ExpectStandardText(everyday);
        ExpectStandardText(static_cast<double>(everyday));
    }
    for (double v : {0.0, -0.0, 1e21, 1e22, 1e23, 123456789012345680000.0, 0.1, 1e-5, 5e-324, 1.7976931348623157e308})
        ExpectStandardText(v);
}

}  // namespace
