/*
 * Looks up a field kind's lowest value, highest value and byte width, tests the number against
 * those bounds, and only then copies its low bytes to the field. The three overloads differ in how
 * they compare and share the lookup and the store. A refused value leaves the field untouched, and
 * a null address still gets the range answer.
 */
#include "platform/object/integer_field.h"

#include <cstring>
#include <limits>

namespace platform {
namespace {

struct Range {
    int64_t lowest;
    uint64_t highest;
    unsigned bytes;
};

template <typename T>
constexpr Range RangeOf() {
    return {static_cast<int64_t>(std::numeric_limits<T>::lowest()), static_cast<uint64_t>(std::numeric_limits<T>::max()),
            sizeof(T)};
}

Range RangeOf(TypeKind kind) {
    switch (kind) {
        case TypeKind::Int8: return RangeOf<int8_t>();
        case TypeKind::UInt8: return RangeOf<uint8_t>();
        case TypeKind::Int16: return RangeOf<int16_t>();
        case TypeKind::UInt16: return RangeOf<uint16_t>();
        case TypeKind::Int32: return RangeOf<int32_t>();
        case TypeKind::UInt32: return RangeOf<uint32_t>();
        case TypeKind::Int64: return RangeOf<int64_t>();
        default: return RangeOf<uint64_t>();
    }
}

// `bits` is the value in two's complement; its low bytes are the value in the narrower type.
void Store(const Range& range, void* address, uint64_t bits) {
    if (!address) return;
    switch (range.bytes) {
        case 1: {
            auto v = static_cast<uint8_t>(bits);
            std::memcpy(address, &v, 1);
            return;
        }
        case 2: {
            auto v = static_cast<uint16_t>(bits);
            std::memcpy(address, &v, 2);
            return;
        }
        case 4: {
            auto v = static_cast<uint32_t>(bits);
            std::memcpy(address, &v, 4);
            return;
        }
        default: std::memcpy(address, &bits, 8); return;
    }
}

}  // namespace

bool StoreInteger(TypeKind kind, void* address, int64_t value) {
    const Range range = RangeOf(kind);
    // Negative values are settled by the signed test alone, since -1 cast to unsigned would be
    // 2^64 - 1. For Int8, -128 passes and 128 fails against 127.
    if (value < range.lowest || (value > 0 && static_cast<uint64_t>(value) > range.highest)) return false;
    Store(range, address, static_cast<uint64_t>(value));
    return true;
}

bool StoreInteger(TypeKind kind, void* address, uint64_t value) {
    const Range range = RangeOf(kind);
    if (value > range.highest) return false;
    Store(range, address, value);
    return true;
}

bool StoreInteger(TypeKind kind, void* address, double wholeNumber) {
    const Range range = RangeOf(kind);
    // Both bounds as doubles: the lowest value is exact, the highest + 1 is a power of two.
    const double low = static_cast<double>(range.lowest);
    // Halving first avoids overflow: for UInt64, highest + 1 would wrap to 0, while 2.0 * 2^63 is
    // 2^64. For Int8, 127 / 2 + 1 is 64, giving 128.
    const double highPlusOne = 2.0 * static_cast<double>(range.highest / 2 + 1);
    // Written as a negated test so that NaN, which fails both comparisons, is refused.
    if (!(wholeNumber >= low && wholeNumber < highPlusOne)) return false;
    // A negative double has no defined conversion to an unsigned type, so it passes through
    // int64_t first.
    const uint64_t bits =
        wholeNumber < 0 ? static_cast<uint64_t>(static_cast<int64_t>(wholeNumber)) : static_cast<uint64_t>(wholeNumber);
    Store(range, address, bits);
    return true;
}

}  // namespace platform
