#pragma once
// C++ records matching the classes of the .NET streams in nrbf_vectors/ (namespace TestData of
// the program that wrote them), and a helper to read those files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/nrbf_names.h"

namespace TestData {

struct Entity {
    std::string entityName = "unset";
    int32_t level = -1;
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

// Every member but "bools" (std::vector<bool> is not a reflected type): that member is skipped.
struct PrimitiveArrays {
    std::vector<uint8_t> bytes;
    std::vector<int8_t> sbytes;
    std::vector<int16_t> shorts;
    std::vector<uint16_t> ushorts;
    std::vector<int32_t> ints;
    std::vector<uint32_t> uints;
    std::vector<int64_t> longs;
    std::vector<uint64_t> ulongs;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::vector<std::string> decimals;
    std::vector<uint64_t> datetimes;
    std::vector<int64_t> timespans;
};

struct BinaryArrays {
    std::vector<std::vector<int32_t>> jagged;
    std::vector<int32_t> singleOffset;
};

// Same class names, fields that do not fit the streams.
namespace Mistyped {
struct Entity {
    std::string level;
};
struct BinaryArrays {
    std::vector<int32_t> rect;
};
}  // namespace Mistyped

}  // namespace TestData

// The names the streams' writer used.
inline platform::NrbfNames DotNetTestNames() {
    return {"Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "TestData"};
}

// The bytes of nrbf_vectors/<name>.
std::string VectorFile(const std::string& name);
