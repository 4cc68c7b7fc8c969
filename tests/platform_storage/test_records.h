#pragma once
// Records shared by the serializer tests: one with a field of every kind the serializers know.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec3.h"

namespace fixtures {

enum class Mood : int32_t { Calm = 0, Happy = 1, Angry = 7 };

struct Inventory {
    std::string owner;
    std::vector<int32_t> counts;
    bool operator==(const Inventory&) const = default;
};

struct Sample {
    bool flag = false;
    int8_t tiny = 0;
    uint8_t octet = 0;
    int16_t shortValue = 0;
    uint16_t ushortValue = 0;
    int32_t count = 0;
    uint32_t ucount = 0;
    int64_t big = 0;
    uint64_t ubig = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    Mood mood = Mood::Calm;
    platform::Vec3 position;
    std::vector<std::string> tags;
    std::vector<float> weights;
    std::vector<Inventory> inventories;
    std::vector<std::vector<int32_t>> grid;
    std::vector<Mood> moods;
    bool operator==(const Sample&) const = default;
};

// A record with every field set to a value that is easy to get wrong.
Sample FullSample();

struct BaseRecord {
    int32_t id = 0;
};
struct DerivedRecord : BaseRecord {
    std::string label;
};

// A record that contains itself, for the nesting bounds.
struct Node {
    int32_t value = 0;
    std::vector<Node> children;
};

}  // namespace fixtures
