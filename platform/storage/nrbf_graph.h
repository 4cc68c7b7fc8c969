#pragma once
// The record-level MS-NRBF reader: parses a stream (serialization header ... MessageEnd) into the
// object graph it describes, without knowing any C++ type. The typed reader (nrbf_reader.h)
// builds records from this graph; tests and tools can examine it directly.
//
// Every class, array and string object of the stream is kept by its object id; member values
// and array items are nulls, primitive values, or references to objects by id (objects written
// inline get an entry of their own, like those written at top level). Parsing stops at the
// MessageEnd record: bytes after it are ignored and `endOffset` tells where it ended.
//
// Hostile or damaged input fails with SerializationError (offset and reason) and cannot exhaust
// memory or the stack: every length and count is checked against the bytes left before anything
// is allocated, the number of values is capped, and nesting of inline objects is bounded.
// Records outside object graphs (MethodCall, MethodReturn) are refused.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/storage/nrbf_format.h"
#include "platform/storage/record_limits.h"
#include "platform/storage/serialization_error.h"

namespace platform::nrbf {

// The defaults take every stream the writer makes of a record within RecordLimits: such a
// stream holds at most about two values per value of the record (each nested record, list and
// string is an object of its own besides its member value).
struct Limits {
    int maxDepth = RecordLimits::kMaxDepth;  // inline objects in inline objects; nested fields
    // Records of every kind (objects, libraries, class descriptions), members and array items.
    size_t maxValues = 2 * RecordLimits::kMaxValues + 4096;
    // For the typed reader, which copies shared objects (a string referenced twice) into every
    // field that refers to them: the values and the string bytes it may build.
    size_t maxBuiltValues = RecordLimits::kMaxValues;
    size_t maxBuiltBytes = RecordLimits::kMaxFileBytes;
};

// A member's declared type: BinaryTypeEnum with its additional info.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t libraryId = 0;                          // Class
};

// A primitive value. Integers keep their sign class (int64_t or uint64_t), Single and Double are
// doubles (exact for Single), Char and Decimal their text, DateTime its raw 64 bits (ticks in the
// low 62 bits, kind in the top 2) as uint64_t and TimeSpan its ticks as int64_t.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::variant<bool, int64_t, uint64_t, double, std::string> value;
};

struct Null {};
struct ObjectRef {
    int32_t id = 0;
};
using Value = std::variant<Null, Primitive, ObjectRef>;

struct ClassMetadata {
    std::string name;
    bool system = false;     // SystemClass...: no library
    int32_t libraryId = 0;   // otherwise
    bool hasTypes = false;   // ...WithMembersAndTypes
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty without types
};

struct ClassObject {
    std::shared_ptr<const ClassMetadata> metadata;  // shared with ClassWithId records
    std::vector<Value> values;                      // in member order
    const std::string& Name() const { return metadata->name; }
    // The value of a member, or null when the class has no member of that name.
    const Value* Member(std::string_view name) const;
};

struct ArrayObject {
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<int32_t> lengths;      // one per rank
    std::vector<int32_t> lowerBounds;  // one per rank, zeros unless an *Offset shape
    MemberType element;
    std::vector<Value> items;          // row-major
};

struct StringObject {
    std::string value;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Graph {
    int32_t rootId = 0;
    std::unordered_map<int32_t, std::string> libraries;
    std::unordered_map<int32_t, Object> objects;
    size_t endOffset = 0;  // just past MessageEnd

    // Null when absent.
    const Object* Find(int32_t id) const;
    const Object& Root() const { return objects.at(rootId); }
};

// Parses one stream from the start of `bytes`; throws SerializationError.
Graph Parse(std::string_view bytes, const Limits& limits = {});

}  // namespace platform::nrbf
