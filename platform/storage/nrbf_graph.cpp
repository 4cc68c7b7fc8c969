#include "platform/storage/nrbf_graph.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::nrbf {

const Value* ClassObject::Member(std::string_view name) const {
    const auto& names = metadata->memberNames;
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == name) return &values[i];
    return nullptr;
}

const Object* Graph::Find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

namespace {

static_assert(std::endian::native == std::endian::little, "the MS-NRBF code assumes a little-endian host");

constexpr int32_t kMaxRank = 32;

bool IsObjectRecord(uint8_t code) {
    switch (static_cast<RecordType>(code)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return true;
        default: return false;
    }
}

// Bytes a value of the type takes at least on the wire.
size_t MinimumSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 1;
    }
}

class Parser {
public:
    Parser(std::string_view bytes, const Limits& limits) : in_(bytes), limits_(limits) {}

    Graph Run() {
        if (in_.empty() || U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not an MS-NRBF stream (no serialization header)", 0);
        graph_.rootId = I32();
        I32();  // header id: unused by object graphs
        int32_t major = I32(), minor = I32();
        if (major != kMajorVersion || minor != kMinorVersion)
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), 9);
        for (;;) {
            size_t at = pos_;
            uint8_t code = U8();
            if (code == static_cast<uint8_t>(RecordType::MessageEnd)) break;
            if (code == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
            } else if (IsObjectRecord(code)) {
                ReadObject(code, at, 0);
            } else {
                Fail("unexpected " + RecordTypeName(code) + " between objects", at);
            }
        }
        graph_.endOffset = pos_;
        CheckReferences();
        if (!graph_.Find(graph_.rootId))
            Fail("the root object " + std::to_string(graph_.rootId) + " is not in the stream", 1);
        return std::move(graph_);
    }

private:
    [[noreturn]] void Fail(const std::string& what, size_t at) const {
        throw SerializationError("MS-NRBF stream, offset " + std::to_string(at) + ": " + what);
    }
    size_t Left() const { return in_.size() - pos_; }
    void Need(size_t n) const {
        if (n > Left()) Fail("the stream ends early (before MessageEnd)", in_.size());
    }
    template <typename T>
    T Fixed() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }
    uint8_t U8() { return Fixed<uint8_t>(); }
    int32_t I32() { return Fixed<int32_t>(); }
    int32_t Count(const char* what) {
        size_t at = pos_;
        int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n), at);
        return n;
    }
    void CountValues(size_t n, size_t at) {
        if (n > limits_.maxValues || values_ > limits_.maxValues - n)
            Fail("more than " + std::to_string(limits_.maxValues) + " values", at);
        values_ += n;
    }

    std::string LengthPrefixedString() {
        size_t at = pos_;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = U8();
            if (i == 4 && (b & 0xF8) != 0) Fail("string length prefix out of range", at);
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        Need(length);
        std::string s(in_.substr(pos_, length));
        pos_ += length;
        return s;
    }

    PrimitiveType PrimitiveCode() {
        size_t at = pos_;
        uint8_t code = U8();
        auto type = static_cast<PrimitiveType>(code);
        if (code == 0 || code == 4 || code >= static_cast<uint8_t>(PrimitiveType::Null))
            Fail("invalid primitive type " + std::to_string(code), at);
        return type;
    }

    std::string Utf8Char() {
        size_t at = pos_;
        uint8_t lead = U8();
        size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 4;
        if (extra == 4) Fail("invalid UTF-8 in a Char", at);
        std::string text(1, static_cast<char>(lead));
        for (size_t i = 0; i < extra; ++i) {
            uint8_t b = U8();
            if ((b & 0xC0) != 0x80) Fail("invalid UTF-8 in a Char", at);
            text.push_back(static_cast<char>(b));
        }
        return text;
    }

    Primitive Untyped(PrimitiveType type) {
        Primitive p;
        p.type = type;
        switch (type) {
            case PrimitiveType::Boolean: p.value = U8() != 0; break;
            case PrimitiveType::Byte: p.value = uint64_t{U8()}; break;
            case PrimitiveType::SByte: p.value = int64_t{Fixed<int8_t>()}; break;
            case PrimitiveType::Int16: p.value = int64_t{Fixed<int16_t>()}; break;
            case PrimitiveType::Int32: p.value = int64_t{Fixed<int32_t>()}; break;
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan: p.value = Fixed<int64_t>(); break;
            case PrimitiveType::UInt16: p.value = uint64_t{Fixed<uint16_t>()}; break;
            case PrimitiveType::UInt32: p.value = uint64_t{Fixed<uint32_t>()}; break;
            case PrimitiveType::UInt64:
            case PrimitiveType::DateTime: p.value = Fixed<uint64_t>(); break;
            case PrimitiveType::Single: p.value = double{Fixed<float>()}; break;
            case PrimitiveType::Double: p.value = Fixed<double>(); break;
            case PrimitiveType::Char: p.value = Utf8Char(); break;
            case PrimitiveType::Decimal: p.value = LengthPrefixedString(); break;
            case PrimitiveType::Null:
            case PrimitiveType::String: Fail("a primitive value cannot be of type Null or String", pos_);
        }
        return p;
    }

    void ReadLibrary() {
        size_t at = pos_;
        CountValues(1, at);
        int32_t id = I32();
        std::string name = LengthPrefixedString();
        if (!graph_.libraries.emplace(id, std::move(name)).second)
            Fail("library id " + std::to_string(id) + " defined twice", at);
    }

    void RequireLibrary(int32_t id, size_t at) const {
        if (!graph_.libraries.count(id)) Fail("unknown library id " + std::to_string(id), at);
    }

    void Define(int32_t id, Object object, size_t at) {
        if (!graph_.objects.emplace(id, std::move(object)).second)
            Fail("object id " + std::to_string(id) + " defined twice", at);
    }

    BinaryType BinaryTypeCode() {
        size_t at = pos_;
        uint8_t code = U8();
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("invalid binary type " + std::to_string(code), at);
        return static_cast<BinaryType>(code);
    }

    void AdditionalInfo(MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: type.primitive = PrimitiveCode(); break;
            case BinaryType::SystemClass: type.className = LengthPrefixedString(); break;
            case BinaryType::Class:
                type.className = LengthPrefixedString();
                type.libraryId = I32();
                break;
            default: break;
        }
    }

    // ClassInfo: object id, name, member names.
    std::shared_ptr<ClassMetadata> ClassInfo(int32_t& id, size_t at) {
        auto meta = std::make_shared<ClassMetadata>();
        id = I32();
        meta->name = LengthPrefixedString();
        int32_t count = Count("member count");
        if (static_cast<size_t>(count) > Left()) Fail("member count " + std::to_string(count) + " exceeds the stream", at);
        CountValues(static_cast<size_t>(count), at);
        meta->memberNames.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) meta->memberNames.push_back(LengthPrefixedString());
        return meta;
    }

    void MemberTypeInfo(ClassMetadata& meta) {
        meta.hasTypes = true;
        meta.memberTypes.resize(meta.memberNames.size());
        for (auto& type : meta.memberTypes) type.binaryType = BinaryTypeCode();
        for (auto& type : meta.memberTypes) AdditionalInfo(type);
    }

    int32_t ReadClass(RecordType record, size_t at, int depth) {
        int32_t id = 0;
        std::shared_ptr<const ClassMetadata> meta;
        if (record == RecordType::ClassWithId) {
            id = I32();
            int32_t metadataId = I32();
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) Fail("ClassWithId refers to unknown class metadata " + std::to_string(metadataId), at);
            meta = it->second;
            metadata_[id] = meta;  // a later ClassWithId may name this object as well
            CountValues(meta->memberNames.size(), at);
        } else {
            auto fresh = ClassInfo(id, at);
            fresh->system = record == RecordType::SystemClassWithMembers ||
                            record == RecordType::SystemClassWithMembersAndTypes;
            if (record == RecordType::SystemClassWithMembersAndTypes || record == RecordType::ClassWithMembersAndTypes)
                MemberTypeInfo(*fresh);
            if (!fresh->system) {
                size_t libraryAt = pos_;
                fresh->libraryId = I32();
                RequireLibrary(fresh->libraryId, libraryAt);
            }
            meta = fresh;
            // Registered before the values: a member may be an object of the same class.
            metadata_[id] = meta;
        }
        ClassObject object;
        object.metadata = meta;
        object.values.reserve(meta->memberNames.size());
        for (size_t i = 0; i < meta->memberNames.size(); ++i) {
            if (meta->hasTypes && meta->memberTypes[i].binaryType == BinaryType::Primitive)
                object.values.push_back(Untyped(meta->memberTypes[i].primitive));
            else
                object.values.push_back(MemberRecord(depth));
        }
        Define(id, std::move(object), at);
        return id;
    }

    // A member value or array item written as a record.
    Value MemberRecord(int depth) {
        for (;;) {
            size_t at = pos_;
            uint8_t code = U8();
            switch (static_cast<RecordType>(code)) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return Null{};
                case RecordType::MemberReference: return ObjectRef{I32()};
                case RecordType::MemberPrimitiveTyped: return Untyped(PrimitiveCode());
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: Fail("a run of nulls outside an array", at);
                default:
                    if (IsObjectRecord(code)) return ObjectRef{ReadObject(code, at, depth + 1)};
                    Fail("unexpected " + RecordTypeName(code) + " as a value", at);
            }
        }
    }

    void Items(ArrayObject& array, size_t count, size_t at, int depth) {
        CountValues(count, at);
        if (array.element.binaryType == BinaryType::Primitive) {
            if (count > Left() / MinimumSize(array.element.primitive)) Fail("array length exceeds the stream", at);
            array.items.reserve(count);
            for (size_t i = 0; i < count; ++i) array.items.push_back(Untyped(array.element.primitive));
            return;
        }
        array.items.reserve(std::min(count, Left()));
        while (array.items.size() < count) {
            size_t itemAt = pos_;
            uint8_t code = U8();
            size_t nulls = 0;
            if (code == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
                nulls = U8();
            } else if (code == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
                nulls = static_cast<size_t>(Count("null count"));
            } else {
                pos_ = itemAt;
                array.items.push_back(MemberRecord(depth));
                continue;
            }
            if (nulls > count - array.items.size()) Fail("a run of nulls longer than the rest of the array", itemAt);
            array.items.insert(array.items.end(), nulls, Null{});
        }
    }

    int32_t ReadArray(RecordType record, size_t at, int depth) {
        ArrayObject array;
        int32_t id = I32();
        size_t count = 0;
        if (record == RecordType::BinaryArray) {
            size_t shapeAt = pos_;
            uint8_t shape = U8();
            if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
                Fail("invalid array shape " + std::to_string(shape), shapeAt);
            array.shape = static_cast<BinaryArrayType>(shape);
            int32_t rank = Count("rank");
            bool rectangular = array.shape == BinaryArrayType::Rectangular || array.shape == BinaryArrayType::RectangularOffset;
            if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1))
                Fail("invalid rank " + std::to_string(rank), shapeAt);
            count = 1;
            for (int32_t i = 0; i < rank; ++i) {
                int32_t length = Count("array length");
                array.lengths.push_back(length);
                // Capped here so that the product cannot overflow.
                count = length == 0 ? 0 : std::min(count * static_cast<size_t>(length), limits_.maxValues + 1);
            }
            bool offset = shape >= static_cast<uint8_t>(BinaryArrayType::SingleOffset);
            for (int32_t i = 0; i < rank; ++i) array.lowerBounds.push_back(offset ? I32() : 0);
            array.element.binaryType = BinaryTypeCode();
            AdditionalInfo(array.element);
        } else {
            int32_t length = Count("array length");
            array.lengths = {length};
            array.lowerBounds = {0};
            count = static_cast<size_t>(length);
            if (record == RecordType::ArraySinglePrimitive) {
                array.element.binaryType = BinaryType::Primitive;
                array.element.primitive = PrimitiveCode();
            } else {
                array.element.binaryType = record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        Items(array, count, at, depth);
        Define(id, std::move(array), at);
        return id;
    }

    int32_t ReadObject(uint8_t code, size_t at, int depth) {
        if (depth > limits_.maxDepth) Fail("objects nested deeper than " + std::to_string(limits_.maxDepth), at);
        CountValues(1, at);
        auto record = static_cast<RecordType>(code);
        switch (record) {
            case RecordType::BinaryObjectString: {
                int32_t id = I32();
                Define(id, StringObject{LengthPrefixedString()}, at);
                return id;
            }
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return ReadArray(record, at, depth);
            default: return ReadClass(record, at, depth);
        }
    }

    void CheckReferences() const {
        auto check = [&](const Value& v) {
            if (auto* ref = std::get_if<ObjectRef>(&v); ref && !graph_.Find(ref->id))
                Fail("reference to object " + std::to_string(ref->id) + ", which is not in the stream", graph_.endOffset);
        };
        for (auto& [id, object] : graph_.objects) {
            if (auto* c = std::get_if<ClassObject>(&object)) std::for_each(c->values.begin(), c->values.end(), check);
            if (auto* a = std::get_if<ArrayObject>(&object)) std::for_each(a->items.begin(), a->items.end(), check);
        }
    }

    std::string_view in_;
    size_t pos_ = 0;
    Limits limits_;
    Graph graph_;
    size_t values_ = 0;
    std::unordered_map<int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
};

}  // namespace

Graph Parse(std::string_view bytes, const Limits& limits) { return Parser(bytes, limits).Run(); }

}  // namespace platform::nrbf
