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
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/storage/nrbf_format.h"
#include "platform/storage/record_limits.h"
#include "platform/storage/serialization_error.h"
#include "platform/storage/stable_pool.h"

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
    int32_t libraryId = 0;                          // Class
    std::string_view className;                     // SystemClass and Class; held by the graph
};

// A member value or array item in 8 bytes: null, a primitive (its bits, or for wider values an
// index into the graph's tables; Graph::PrimitiveOf reads it) or a reference to an object by id.
class Value {
public:
    enum class Kind : uint8_t { Null, Primitive, Reference };

    Value() = default;  // null
    static Value Null() { return {}; }
    static Value Reference(int32_t id) { return Value(Kind::Reference, PrimitiveType::Null, static_cast<uint32_t>(id)); }
    static Value OfPrimitive(PrimitiveType type, uint32_t bits) { return Value(Kind::Primitive, type, bits); }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsPrimitive() const { return kind_ == Kind::Primitive; }
    bool IsReference() const { return kind_ == Kind::Reference; }
    PrimitiveType type() const { return type_; }                // of a primitive
    int32_t id() const { return static_cast<int32_t>(bits_); }  // of a reference
    uint32_t bits() const { return bits_; }

private:
    Value(Kind kind, PrimitiveType type, uint32_t bits) : kind_(kind), type_(type), bits_(bits) {}
    Kind kind_ = Kind::Null;
    PrimitiveType type_ = PrimitiveType::Null;
    uint32_t bits_ = 0;
};
static_assert(sizeof(Value) == 8);

// A primitive value as read. Integers keep their sign class (int64_t or uint64_t), Single and
// Double are doubles (exact for Single), Char and Decimal their text, DateTime its raw 64 bits
// (ticks in the low 62 bits, kind in the top 2) as uint64_t and TimeSpan its ticks as int64_t.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::variant<bool, int64_t, uint64_t, double, std::string_view> value;
};

struct ClassMetadata {
    std::string_view name;
    bool system = false;    // SystemClass...: no library
    int32_t libraryId = 0;  // otherwise
    bool hasTypes = false;  // ...WithMembersAndTypes
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // empty without types
};

struct ClassObject {
    const ClassMetadata* metadata = nullptr;  // shared with ClassWithId records
    const Value* firstValue = nullptr;
    std::span<const Value> values() const { return {firstValue, metadata->memberNames.size()}; }  // in member order
    std::string_view Name() const { return metadata->name; }
    // The value of a member, or null when the class has no member of that name.
    const Value* Member(std::string_view name) const;
};

struct ArrayObject {
    BinaryArrayType shape = BinaryArrayType::Single;
    MemberType element;
    std::span<const int32_t> lengths;      // one per rank
    std::span<const int32_t> lowerBounds;  // one per rank, zeros unless an *Offset shape
    std::span<const Value> items;          // row-major
};

struct StringObject {
    std::string_view value;
};

// Everything a stream holds, kept compactly: strings and names in one store of text, values in
// runs, objects in one list per kind with an index by id. Views into the graph stay valid for
// its life, moves included.
class Graph {
public:
    int32_t rootId = 0;
    std::unordered_map<int32_t, std::string> libraries;
    size_t endOffset = 0;  // just past MessageEnd

    // Null when absent or of another kind.
    const ClassObject* FindClass(int32_t id) const;
    const ArrayObject* FindArray(int32_t id) const;
    const StringObject* FindString(int32_t id) const;
    bool Contains(int32_t id) const { return Lookup(id) != kNone; }
    size_t ObjectCount() const { return classes_.size() + arrays_.size() + strings_.size(); }

    // The value of a primitive Value of this graph.
    Primitive PrimitiveOf(const Value& value) const;

private:
    friend class GraphBuilder;
    static constexpr uint32_t kNone = ~uint32_t{0};
    enum Kind : uint32_t { kClass = 0, kArray = 1, kString = 2 };
    static constexpr int kKindShift = 30;

    uint32_t Lookup(int32_t id) const;  // kind << kKindShift | index, or kNone

    // Deques: they grow without moving what they hold.
    std::deque<ClassObject> classes_;
    std::deque<ArrayObject> arrays_;
    std::deque<StringObject> strings_;
    // Objects by id: small ids (writers number objects from 1) in a table, any others in a map.
    std::vector<uint32_t> byId_;
    std::unordered_map<int32_t, uint32_t> scattered_;
    std::vector<std::unique_ptr<ClassMetadata>> metadata_;
    std::vector<uint64_t> wideValues_;          // primitives wider than 32 bits
    std::vector<std::string_view> textValues_;  // Char and Decimal
    StablePool<Value> values_;
    StablePool<int32_t, 4096> dimensions_;
    StablePool<char> text_;
};

// Parses one stream from the start of `bytes`; throws SerializationError.
Graph Parse(std::string_view bytes, const Limits& limits = {});

}  // namespace platform::nrbf
