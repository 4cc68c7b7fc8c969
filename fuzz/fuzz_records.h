#pragma once
// The record for the fuzz targets: a field of every kind the record serializers know. The classes
// of the shared MS-NRBF vectors (so that inputs derived from real streams reach the typed reader)
// are the tests' own, in tests/platform_storage/nrbf_vector_records.h.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec3.h"

namespace fuzz_records {

enum class Mood : int32_t { Calm = 0, Happy = 1, Angry = 7 };
enum class Wide : uint32_t { Low = 1, High = 0x80000000u };

struct Item {
    std::string name;
    int32_t count = 0;
    std::vector<Mood> moods;
};

struct Save {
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
    Wide wide = Wide::Low;
    platform::Vec3 position;
    std::vector<std::string> tags;
    std::vector<float> weights;
    std::vector<Item> items;
    std::vector<std::vector<int32_t>> grid;
    std::vector<Save> children;
};

// A record with every field set.
Save Sample();

}  // namespace fuzz_records
