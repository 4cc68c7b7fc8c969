/*
 * Serializes a record into one in-memory byte string, front to back, with nothing patched
 * afterwards. Run writes the stream header, the library and the root class, then drains a queue of
 * arrays. Class and Enum describe their type through ClassHeader and then write bare values;
 * Member chooses the form of each value and, for a list, writes only a reference and queues the
 * list. One id counter and the table of already described classes are shared by these steps, so
 * the order of calls determines the ids and must match the order of the bytes.
 */
#include "platform/storage/nrbf_writer.h"

#include <cstring>
#include <deque>
#include <limits>
#include <unordered_map>

#include "platform/storage/nrbf_format.h"
#include "platform/storage/record_fields.h"
#include "platform/storage/record_limits.h"

namespace platform {
namespace {

using nrbf::BinaryArrayType;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Bool counts as a number here. Strings are set apart because they are written as objects with ids
// of their own, not as bare values.
bool IsNumber(const TypeInfo& t) { return t.IsPrimitive() && t.kind != TypeKind::String; }

// The default branch is meant for String, but any other kind would come out as String too, so
// callers first make sure the kind is primitive.
PrimitiveType PrimitiveOf(TypeKind kind) {
    switch (kind) {
        case TypeKind::Bool: return PrimitiveType::Boolean;
        case TypeKind::Int8: return PrimitiveType::SByte;
        case TypeKind::UInt8: return PrimitiveType::Byte;
        case TypeKind::Int16: return PrimitiveType::Int16;
        case TypeKind::UInt16: return PrimitiveType::UInt16;
        case TypeKind::Int32: return PrimitiveType::Int32;
        case TypeKind::UInt32: return PrimitiveType::UInt32;
        case TypeKind::Int64: return PrimitiveType::Int64;
        case TypeKind::UInt64: return PrimitiveType::UInt64;
        case TypeKind::Float: return PrimitiveType::Single;
        case TypeKind::Double: return PrimitiveType::Double;
        default: return PrimitiveType::String;
    }
}

// .NET keeps an enum's value in "value__" of its underlying type; Int32 for every enum of up to
// four bytes except an unsigned four-byte one, whose values from 2^31 up Int32 cannot hold.
PrimitiveType EnumValueType(const TypeInfo& e) {
    if (e.size > 4) return e.enumUnsigned ? PrimitiveType::UInt64 : PrimitiveType::Int64;
    return e.size == 4 && e.enumUnsigned ? PrimitiveType::UInt32 : PrimitiveType::Int32;
}

// Types of the System library: primitives, strings and arrays of them.
bool IsSystemType(const TypeInfo& t) {
    // Looks through nested lists to the innermost element: a list of lists of int32 is a System
    // type, a list of lists of records is not.
    if (t.IsPrimitive()) return true;
    return t.kind == TypeKind::Sequence && IsSystemType(t.Element());
}

// Adds one "[]" per list level, so a list of lists of int32 becomes "System.Int32[][]" and a list
// of Entity in namespace TestData becomes "TestData.Entity[]".
std::string DotNetName(const TypeInfo& t, const NrbfNames& names) {
    if (t.IsPrimitive()) return std::string("System.") + nrbf::PrimitiveTypeName(PrimitiveOf(t.kind));
    if (t.kind == TypeKind::Sequence) return DotNetName(t.Element(), names) + "[]";
    return names.ClassName(t);
}

// Good for one stream: Run moves the buffer out, and the ids and described classes are not reset.
class StreamWriter {
public:
    explicit StreamWriter(const NrbfNames& names) : names_(names) {}

    std::string Run(const void* record, const TypeInfo& type) {
        // These two ids are taken before any other, which gives the root 1 and the library 2. The
        // header names the root before its record exists.
        int32_t rootId = nextId_++;
        libraryId_ = nextId_++;
        U8(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(nrbf::kMajorVersion);
        I32(nrbf::kMinorVersion);
        U8(RecordType::BinaryLibrary);
        I32(libraryId_);
        String(names_.library);
        Class(rootId, record, type);
        // Writing an array can queue more arrays when its items are lists, so the loop runs until
        // the queue is empty. The entry is copied before pop_front, which would leave a reference
        // to it dangling.
        while (!pending_.empty()) {
            PendingArray array = pending_.front();
            pending_.pop_front();
            Array(array);
        }
        U8(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // Points into the caller's record instead of copying the list, so the record must stay
    // unchanged until Run returns.
    struct PendingArray {
        int32_t id;
        const void* sequence;
        const TypeInfo* type;
    };

    // The argument's type sets how many bytes are written, so callers cast to the wire width
    // first.
    template <typename T>
    void Raw(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));  // little-endian host (checked in nrbf_graph.cpp)
        out_.append(bytes, sizeof(T));
    }
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    template <typename E>
    requires std::is_enum_v<E>
    void U8(E v) { U8(static_cast<uint8_t>(v)); }
    void I32(int32_t v) { Raw(v); }
    void Count(size_t n) {
        if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw SerializationError("a list of " + std::to_string(n) + " elements is too long for MS-NRBF");
        I32(static_cast<int32_t>(n));
    }
    // LengthPrefixedString: UTF-8 bytes after a 7-bit variable-length byte count.
    void String(const std::string& s) {
        size_t n = s.size();
        if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw SerializationError("a string of " + std::to_string(n) + " bytes is too long for MS-NRBF");
        // Seven bits go out per byte, lowest first, with the high bit set while more follow. For
        // 300 bytes, 300 & 0x7F is 44 and 2 remains, giving 0xAC 0x02. The loop body runs at least
        // once, so an empty string still writes its zero length.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? b | 0x80 : b);
        } while (n);
        out_ += s;
    }

    // A member's BinaryTypeEnum and the additional info that goes with it.
    BinaryType WireType(const TypeInfo& t) const {
        if (IsNumber(t)) return BinaryType::Primitive;
        if (t.kind == TypeKind::String) return BinaryType::String;
        // Lists of numbers and of strings have wire types of their own. Other lists are named: a
        // list of lists of int32 as SystemClass by name alone, a list of records as Class by name
        // and library id.
        if (t.kind == TypeKind::Sequence) {
            const TypeInfo& e = t.Element();
            if (IsNumber(e)) return BinaryType::PrimitiveArray;
            if (e.kind == TypeKind::String) return BinaryType::StringArray;
            return IsSystemType(e) ? BinaryType::SystemClass : BinaryType::Class;
        }
        return BinaryType::Class;  // records and enums
    }
    // Switches on WireType, so the information cannot drift from the type byte written for the
    // same member. String and StringArray have none and write nothing.
    void AdditionalInfo(const TypeInfo& t) {
        switch (WireType(t)) {
            case BinaryType::Primitive: U8(PrimitiveOf(t.kind)); break;
            case BinaryType::PrimitiveArray: U8(PrimitiveOf(t.Element().kind)); break;
            case BinaryType::SystemClass: String(DotNetName(t, names_)); break;
            case BinaryType::Class:
                String(DotNetName(t, names_));
                I32(libraryId_);
                break;
            default: break;
        }
    }

    // The class record of an object: full metadata the first time a class appears, ClassWithId after.
    template <typename Members, typename Types>
    void ClassHeader(int32_t id, const TypeInfo& type, const Members& memberNames, const Types& writeTypes) {
        // emplace keeps an existing entry, so the table holds the id of the first object of each
        // type. If that was 5, a later object 9 writes just ClassWithId, 9 and 5. Types are told
        // apart by the address of their TypeInfo.
        auto [it, first] = metadataIds_.emplace(&type, id);
        if (!first) {
            U8(RecordType::ClassWithId);
            I32(id);
            I32(it->second);
            return;
        }
        U8(RecordType::ClassWithMembersAndTypes);
        I32(id);
        String(names_.ClassName(type));
        Count(memberNames.size());
        for (const std::string& name : memberNames) String(name);
        // Called only for the full description; a ClassWithId record takes its member types from
        // the earlier object.
        writeTypes();
        I32(libraryId_);
    }

    void Class(int32_t id, const void* record, const TypeInfo& type) {
        // The same field order serves names, types and values. It must not differ between them,
        // because the values carry no names and a reader matches them by position.
        const std::vector<const FieldInfo*>& fields = SerializedFields(type);
        std::vector<std::string> memberNames;
        for (const FieldInfo* f : fields) memberNames.push_back(f->name);
        ClassHeader(id, type, memberNames, [&] {
            // Type bytes for the whole class come first and the additional information after them,
            // hence two loops instead of one.
            for (const FieldInfo* f : fields) U8(WireType(f->type.get()));
            for (const FieldInfo* f : fields) AdditionalInfo(f->type.get());
        });
        for (const FieldInfo* f : fields) Member(f->at(record), f->type.get());
    }

    void Enum(int32_t id, const void* value, const TypeInfo& type) {
        static const std::vector<std::string> kMembers = {"value__"};
        PrimitiveType valueType = EnumValueType(type);
        ClassHeader(id, type, kMembers, [&] {
            U8(BinaryType::Primitive);
            U8(valueType);
        });
        // The value must have the width that valueType announced. A one-byte enum is therefore
        // widened to four bytes, and an unsigned four-byte value such as 3000000000 keeps its bits
        // through the uint32_t cast.
        int64_t v = type.getEnum(value);
        if (valueType == PrimitiveType::Int64 || valueType == PrimitiveType::UInt64) Raw(v);
        else if (valueType == PrimitiveType::UInt32) Raw(static_cast<uint32_t>(v));
        else Raw(static_cast<int32_t>(v));
    }

    // A kind outside the list writes nothing, which would shift the rest of the stream, so callers
    // must pass number kinds only.
    void Number(const void* v, TypeKind kind) {
        switch (kind) {
            case TypeKind::Bool: U8(*static_cast<const bool*>(v) ? 1 : 0); break;
            case TypeKind::Int8: Raw(*static_cast<const int8_t*>(v)); break;
            case TypeKind::UInt8: Raw(*static_cast<const uint8_t*>(v)); break;
            case TypeKind::Int16: Raw(*static_cast<const int16_t*>(v)); break;
            case TypeKind::UInt16: Raw(*static_cast<const uint16_t*>(v)); break;
            case TypeKind::Int32: Raw(*static_cast<const int32_t*>(v)); break;
            case TypeKind::UInt32: Raw(*static_cast<const uint32_t*>(v)); break;
            case TypeKind::Int64: Raw(*static_cast<const int64_t*>(v)); break;
            case TypeKind::UInt64: Raw(*static_cast<const uint64_t*>(v)); break;
            case TypeKind::Float: Raw(*static_cast<const float*>(v)); break;
            case TypeKind::Double: Raw(*static_cast<const double*>(v)); break;
            default: break;
        }
    }

    // Each string gets a new id, even when an equal one was written before.
    void StringObject(const std::string& s) {
        U8(RecordType::BinaryObjectString);
        I32(nextId_++);
        String(s);
    }

    // A member value or a non-primitive array item.
    void Member(const void* value, const TypeInfo& type) {
        // An enum or record takes its id before its own members are written, so an outer object
        // has a lower id than those inside it.
        switch (type.kind) {
            case TypeKind::String: StringObject(*static_cast<const std::string*>(value)); return;
            case TypeKind::Enum: Enum(nextId_++, value, type); return;
            case TypeKind::Record: Class(nextId_++, value, type); return;
            case TypeKind::Sequence: {
                // The id is reserved now and used again when the array is written. For a record
                // with a string field followed by a list of int32, the string is 3 and the list 4:
                // the reference to 4 sits among the root's values, the array itself after the
                // root.
                int32_t id = nextId_++;
                U8(RecordType::MemberReference);
                I32(id);
                pending_.push_back({id, value, &type});
                return;
            }
            default: Number(value, type.kind); return;
        }
    }

    void Array(const PendingArray& array) {
        const TypeInfo& element = array.type->Element();
        // The cast only lets the sequence accessors be called; the list is read, not changed.
        void* sequence = const_cast<void*>(array.sequence);
        size_t n = array.type->sequenceSize(sequence);
        if (IsNumber(element)) {
            U8(RecordType::ArraySinglePrimitive);
            I32(array.id);
            Count(n);
            U8(PrimitiveOf(element.kind));
            // The element type was given once above, so the items follow as bare values without
            // ids.
            for (size_t i = 0; i < n; ++i) Number(array.type->sequenceAt(sequence, i), element.kind);
            return;
        }
        if (element.kind == TypeKind::String) {
            U8(RecordType::ArraySingleString);
            I32(array.id);
            Count(n);
        } else {
            U8(RecordType::BinaryArray);
            I32(array.id);
            U8(element.kind == TypeKind::Sequence ? BinaryArrayType::Jagged : BinaryArrayType::Single);
            I32(1);  // rank
            Count(n);
            U8(WireType(element));
            AdditionalInfo(element);
        }
        // Items that are lists become references here and join the queue, so inner arrays follow
        // the outer one.
        for (size_t i = 0; i < n; ++i) Member(array.type->sequenceAt(sequence, i), element);
    }

    const NrbfNames& names_;
    std::string out_;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    std::unordered_map<const TypeInfo*, int32_t> metadataIds_;
    std::deque<PendingArray> pending_;
};

}  // namespace

// The checks run before the writer exists. Bytes are returned only once complete, so an exception
// never leaves the caller with part of a stream.
std::string NrbfWriter::Write(const void* record, const TypeInfo& type, const NrbfNames& names) {
    RequireSerializable(type, "MS-NRBF");
    CheckRecordLimits(record, type);
    return StreamWriter(names).Run(record, type);
}

}  // namespace platform
