#pragma once
// Records for the fuzz targets: one with a field of every kind the record serializers know, and
// the classes of the shared MS-NRBF vectors (the .NET program's namespace TestData), so that
// inputs derived from real streams reach the typed reader.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/storage/nrbf_names.h"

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

namespace TestData {

struct Entity {
    std::string entityName;
    int32_t level = 0;
    uint64_t xp = 0;
};

struct Primitives {
    bool bool_v = false;
    uint8_t byte_v = 0;
    int8_t sbyte_v = 0;
    int16_t short_v = 0;
    uint16_t ushort_v = 0;
    int32_t int_v = 0;
    uint32_t uint_v = 0;
    int64_t long_v = 0;
    uint64_t ulong_v = 0;
    float float_v = 0;
    double double_v = 0;
    std::string decimal_v;
    uint64_t datetime_v = 0;
    int64_t timespan_v = 0;
};

struct PrimitiveArrays {
    std::vector<uint8_t> bytes;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<std::string> decimals;
};

struct BinaryArrays {
    std::vector<std::vector<int32_t>> jagged;
    std::vector<int32_t> singleOffset;
};

}  // namespace TestData

// The names the shared vectors' writer used.
inline platform::NrbfNames DotNetNames() {
    return {"Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "TestData"};
}
