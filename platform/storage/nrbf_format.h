#pragma once
// The codes of the MS-NRBF binary object serialization format (.NET BinaryFormatter streams):
// record types, member binary types, primitive types and array shapes. Every multi-byte
// integer of the format is little-endian. Microsoft publishes the format as "[MS-NRBF]: .NET
// Remoting: Binary Format Data Structure".
#include <cstdint>
#include <string>

namespace platform::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// "ClassWithMembersAndTypes (5)", or "record type 42" for a code the format does not define.
std::string RecordTypeName(uint8_t code);
// "Int32", or null for a code that is not a primitive type.
const char* PrimitiveTypeName(PrimitiveType type);

constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

}  // namespace platform::nrbf
