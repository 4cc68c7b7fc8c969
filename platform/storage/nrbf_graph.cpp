/*
 * Parses an MS-NRBF stream into a Graph in one forward pass and answers lookups by object id on
 * the result. Parse runs a GraphBuilder, which checks the header, then reads records until
 * MessageEnd; classes and arrays read their contents recursively, so an inline object is finished
 * and registered before the one that holds it. Members and items become 8-byte Values, and text is
 * copied out of the input. References are checked after the last record, because they may point
 * forward. Sizes are checked against the bytes left or the value limit before storage is set aside
 * for them.
 */
#include "platform/storage/nrbf_graph.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>

namespace platform::nrbf {

// Values lie in the same order as the metadata's names, so the index of the name is the index of
// the value. If a name occurs twice, the first wins. A null pointer means no such member, while a
// member that is null gives a pointer to a null Value.
const Value* ClassObject::Member(std::string_view name) const {
    const auto& names = metadata->memberNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return firstValue + i;
    return nullptr;
}

uint32_t Graph::Lookup(int32_t id) const {
    // An empty table slot does not settle the matter: an id may have gone to the map while it was
    // beyond the table's bound, and the table may have grown past it since. So a miss here goes on
    // to the map.
    if (id >= 0 && static_cast<size_t>(id) < byId_.size() && byId_[id] != kNone) return byId_[id];
    if (scattered_.empty()) return kNone;
    auto it = scattered_.find(id);
    return it == scattered_.end() ? kNone : it->second;
}

const ClassObject* Graph::FindClass(int32_t id) const {
    uint32_t at = Lookup(id);
    // The top two bits of a handle are the kind and the low 30 the index in that kind's list: the
    // array at index 5 is 0x40000005. An id that belongs to another kind gives null, just as an
    // unknown id does.
    return at != kNone && at >> kKindShift == kClass ? &classes_[at & ((1u << kKindShift) - 1)] : nullptr;
}
const ArrayObject* Graph::FindArray(int32_t id) const {
    uint32_t at = Lookup(id);
    return at != kNone && at >> kKindShift == kArray ? &arrays_[at & ((1u << kKindShift) - 1)] : nullptr;
}
const StringObject* Graph::FindString(int32_t id) const {
    uint32_t at = Lookup(id);
    return at != kNone && at >> kKindShift == kString ? &strings_[at & ((1u << kKindShift) - 1)] : nullptr;
}

namespace {
// std::bit_cast, which the web build's libc++ does not have.
template <typename To, typename From>
To BitsAs(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
}  // namespace

// Reverses the packing done by GraphBuilder's Narrow, Wide and Text: `bits` is the value itself
// for types up to 32 bits, and an index into wideValues_ or textValues_ for the others. The Value
// must therefore come from this same graph. For a Value that is not a primitive, the type is Null
// and the variant keeps its default, false.
Primitive Graph::PrimitiveOf(const Value& value) const {
    Primitive p;
    p.type = value.type();
    uint32_t bits = value.bits();
    switch (value.type()) {
        case PrimitiveType::Boolean: p.value = bits != 0; break;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32: p.value = uint64_t{bits}; break;
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        // Narrow sign-extended the smaller types to 32 bits, so one cast serves all three: an
        // SByte of -1 is held as 0xFFFFFFFF and comes back as -1.
        case PrimitiveType::Int32: p.value = int64_t{static_cast<int32_t>(bits)}; break;
        case PrimitiveType::Single: p.value = double{BitsAs<float>(bits)}; break;
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan: p.value = static_cast<int64_t>(wideValues_[bits]); break;
        case PrimitiveType::UInt64:
        case PrimitiveType::DateTime: p.value = wideValues_[bits]; break;
        case PrimitiveType::Double: p.value = BitsAs<double>(wideValues_[bits]); break;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal: p.value = textValues_[bits]; break;
        case PrimitiveType::Null:
        case PrimitiveType::String: break;
    }
    return p;
}

namespace {

// Fixed copies the stream's little-endian bytes straight into integers without swapping them.
static_assert(std::endian::native == std::endian::little, "the MS-NRBF code assumes a little-endian host");

constexpr int32_t kMaxRank = 32;

// Tells the records that define an object with an id of its own from those that are mere values
// (nulls, references, typed primitives) or structure. ReadObject relies on this test: it takes
// whatever is not a string or an array for a class record.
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
    // The default covers the one-byte types, and also Char (at least one UTF-8 byte) and Decimal
    // (at least the byte of its length prefix). The result must never be 0, since Items divides by
    // it.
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

}  // namespace

// Reads a stream into a Graph, value runs through a stack of values in progress: the values of
// an object are stored, as one run, when the object is complete.
class GraphBuilder {
public:
    // Keeps a view of `bytes`, not a copy, so the input must stay alive until Run returns.
    GraphBuilder(std::string_view bytes, const Limits& limits) : in_(bytes), limits_(limits) {}

    // Can be called once per builder, since it moves the graph out. The fixed offsets in its
    // errors follow from the header's layout: record code at 0, root id at 1, header id at 5,
    // major version at 9, minor at 13.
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
        // Set before CheckReferences, which reports this offset in its error.
        graph_.endOffset = pos_;
        CheckReferences();
        if (!graph_.Contains(graph_.rootId))
            Fail("the root object " + std::to_string(graph_.rootId) + " is not in the stream", 1);
        // The explicit move is needed because graph_ is a member, which a plain return would copy.
        return std::move(graph_);
    }

private:
    [[noreturn]] void Fail(const std::string& what, size_t at) const {
        throw SerializationError("MS-NRBF stream, offset " + std::to_string(at) + ": " + what);
    }
    size_t Left() const { return in_.size() - pos_; }
    void Need(size_t n) const {
        // Compares with the bytes left instead of adding n to pos_, which could wrap around for a
        // huge n.
        if (n > Left()) Fail("the stream ends early (before MessageEnd)", in_.size());
    }
    template <typename T>
    T Fixed() {
        Need(sizeof(T));
        T value;
        // Copied with memcpy because values in the stream are not aligned. Need has to come first,
        // as nothing else bounds the read.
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
    // Call this before allocating for the n values. The first test keeps the subtraction in the
    // second from wrapping, and the second avoids an overflowing sum: with a limit of 100 and 90
    // counted, n = 20 fails because 90 > 80.
    void CountValues(size_t n, size_t at) {
        if (n > limits_.maxValues || values_ > limits_.maxValues - n)
            Fail("more than " + std::to_string(limits_.maxValues) + " values", at);
        values_ += n;
    }

    // A view of the string's bytes in the input.
    std::string_view LengthPrefixedString() {
        size_t at = pos_;
        uint32_t length = 0;
        // The length comes in groups of 7 bits, lowest first, with the top bit set when another
        // byte follows: 0xAC 0x02 is 0x2C + (2 << 7) = 300.
        for (int i = 0;; ++i) {
            uint8_t b = U8();
            // Four bytes give 28 bits, so the fifth may add just 3 more, for a maximum of 2^31 -
            // 1. The mask also covers the continuation bit, which ends the loop here at the
            // latest.
            if (i == 4 && (b & 0xF8) != 0) Fail("string length prefix out of range", at);
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        Need(length);
        std::string_view s = in_.substr(pos_, length);
        pos_ += length;
        return s;
    }
    // The same, kept in the graph.
    std::string_view StoredString() { return Keep(LengthPrefixedString()); }
    // Copies the text into the graph's own store, so that the graph does not depend on the input
    // once parsing is over.
    std::string_view Keep(std::string_view text) {
        auto stored = graph_.text_.Store(std::span<const char>(text.data(), text.size()));
        return {stored.data(), stored.size()};
    }

    PrimitiveType PrimitiveCode() {
        size_t at = pos_;
        uint8_t code = U8();
        auto type = static_cast<PrimitiveType>(code);
        // Codes 0 and 4 name no type, and those from Null up cannot stand for a primitive in the
        // stream. Untyped counts on this check for the types it is given.
        if (code == 0 || code == 4 || code >= static_cast<uint8_t>(PrimitiveType::Null))
            Fail("invalid primitive type " + std::to_string(code), at);
        return type;
    }

    std::string_view Utf8Char() {
        size_t at = pos_;
        uint8_t lead = U8();
        // The lead byte tells how many bytes follow: 0xE2 matches 0xE0 under the mask 0xF0, so 2
        // follow. The value 4 marks bytes that cannot start a character, namely 0x80 to 0xBF and
        // 0xF8 upwards.
        size_t extra = lead < 0x80             ? 0
                       : (lead & 0xE0) == 0xC0 ? 1
                       : (lead & 0xF0) == 0xE0 ? 2
                       : (lead & 0xF8) == 0xF0 ? 3
                                               : 4;
        if (extra == 4) Fail("invalid UTF-8 in a Char", at);
        for (size_t i = 0; i < extra; ++i) {
            uint8_t b = U8();
            if ((b & 0xC0) != 0x80) Fail("invalid UTF-8 in a Char", at);
        }
        return in_.substr(at, 1 + extra);
    }

    Value Bits(PrimitiveType type, uint32_t bits) { return Value::OfPrimitive(type, bits); }
    template <typename T>
    Value Narrow(PrimitiveType type) {
        // Going through a 32-bit type of the same signedness sign-extends or zero-extends the
        // value: the Int16 bytes FE FF become 0xFFFFFFFE, which PrimitiveOf reads as -2, while as
        // UInt16 they become 0x0000FFFE.
        return Bits(type, static_cast<uint32_t>(
                              static_cast<std::conditional_t<std::is_signed_v<T>, int32_t, uint32_t>>(Fixed<T>())));
    }
    Value Wide(PrimitiveType type) {
        graph_.wideValues_.push_back(Fixed<uint64_t>());
        return Bits(type, static_cast<uint32_t>(graph_.wideValues_.size() - 1));
    }
    Value Text(PrimitiveType type, std::string_view text) {
        graph_.textValues_.push_back(Keep(text));
        return Bits(type, static_cast<uint32_t>(graph_.textValues_.size() - 1));
    }

    // Reads a value that has no type byte of its own; the type comes from the class's member
    // types, the array's element type or the code just read. Single is read as uint32_t because
    // Narrow<float> would convert the number to an integer instead of keeping its bits.
    Value Untyped(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: return Bits(type, U8() != 0);
            case PrimitiveType::Byte: return Narrow<uint8_t>(type);
            case PrimitiveType::SByte: return Narrow<int8_t>(type);
            case PrimitiveType::Int16: return Narrow<int16_t>(type);
            case PrimitiveType::Int32: return Narrow<int32_t>(type);
            case PrimitiveType::UInt16: return Narrow<uint16_t>(type);
            case PrimitiveType::UInt32: return Narrow<uint32_t>(type);
            case PrimitiveType::Single: return Narrow<uint32_t>(type);  // the float's bits
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::UInt64:
            case PrimitiveType::DateTime:
            case PrimitiveType::Double: return Wide(type);
            case PrimitiveType::Char: return Text(type, Utf8Char());
            case PrimitiveType::Decimal: return Text(type, LengthPrefixedString());
            case PrimitiveType::Null:
            case PrimitiveType::String: break;
        }
        Fail("a primitive value cannot be of type Null or String", pos_);
    }

    void ReadLibrary() {
        size_t at = pos_;
        CountValues(1, at);
        int32_t id = I32();
        std::string name(LengthPrefixedString());
        if (!graph_.libraries.emplace(id, std::move(name)).second)
            Fail("library id " + std::to_string(id) + " defined twice", at);
    }

    // A library record has to come before the first class that names it, since the id is looked up
    // as the class is read.
    void RequireLibrary(int32_t id, size_t at) const {
        if (!graph_.libraries.count(id)) Fail("unknown library id " + std::to_string(id), at);
    }

    template <typename T>
    void Define(int32_t id, std::deque<T>& list, Graph::Kind kind, T object, size_t at) {
        // Ids are unique across the three kinds, so a string cannot reuse the id of a class.
        if (graph_.Lookup(id) != Graph::kNone) Fail("object id " + std::to_string(id) + " defined twice", at);
        // Taken before the push_back, when the list's size is still the index the new object will
        // get.
        uint32_t handle = static_cast<uint32_t>(kind) << Graph::kKindShift | static_cast<uint32_t>(list.size());
        list.push_back(object);
        // Ids up to about twice the values read so far go in the table, so that it costs at
        // most a few bytes per value; any others in the map.
        auto& table = graph_.byId_;
        // With 10 values read the bound is 1044, so id 5000 goes to the map however small the
        // stream is. Without the bound, one huge id would force a table of that size.
        size_t bound = 2 * values_ + 1024;
        if (id < 0 || static_cast<size_t>(id) >= bound) {
            graph_.scattered_.emplace(id, handle);
            return;
        }
        if (static_cast<size_t>(id) >= table.size())
            table.resize(std::min(std::max(static_cast<size_t>(id) + 1, 2 * table.size()), bound), Graph::kNone);
        table[id] = handle;
    }

    // Moves the values read since `base` from the stack into the graph.
    std::span<const Value> StoreValues(size_t base) {
        auto run = graph_.values_.Store(std::span<const Value>(stack_).subspan(base));
        stack_.resize(base);
        return run;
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
            case BinaryType::SystemClass: type.className = StoredString(); break;
            case BinaryType::Class:
                type.className = StoredString();
                type.libraryId = I32();
                break;
            default: break;
        }
    }

    // ClassInfo: object id, name, member names.
    std::unique_ptr<ClassMetadata> ClassInfo(int32_t& id, size_t at) {
        auto meta = std::make_unique<ClassMetadata>();
        id = I32();
        meta->name = StoredString();
        int32_t count = Count("member count");
        // Each name takes at least its one-byte length prefix, so a count above the bytes left
        // cannot be honest. This and CountValues come before the reserve to bound it.
        if (static_cast<size_t>(count) > Left()) Fail("member count " + std::to_string(count) + " exceeds the stream", at);
        CountValues(static_cast<size_t>(count), at);
        meta->memberNames.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) meta->memberNames.push_back(StoredString());
        return meta;
    }

    void MemberTypeInfo(ClassMetadata& meta) {
        meta.hasTypes = true;
        meta.memberTypes.resize(meta.memberNames.size());
        // The stream holds the type codes of all members first and then the additional info of
        // those that have some, so the two loops cannot be merged.
        for (auto& type : meta.memberTypes) type.binaryType = BinaryTypeCode();
        for (auto& type : meta.memberTypes) AdditionalInfo(type);
    }

    // The class description a ClassWithId names by object id: that of the class record with
    // that id read last, the ones still being read included.
    const ClassMetadata* MetadataOf(int32_t id) const {
        const ClassObject* done = graph_.FindClass(id);
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->id != id) continue;
            // A finished class of that id read after this one began is inside it, so later.
            if (done && graph_.Lookup(id) - (Graph::kClass << Graph::kKindShift) >= it->classesBefore) return done->metadata;
            return it->metadata;
        }
        return done ? done->metadata : nullptr;
    }

    // Reads the record's description, or finds an earlier one by id, then its values, and
    // registers the object last. Inner objects therefore get lower indexes in classes_ than the
    // one that holds them, which MetadataOf relies on.
    int32_t ReadClass(RecordType record, size_t at, int depth) {
        int32_t id = 0;
        const ClassMetadata* meta = nullptr;
        if (record == RecordType::ClassWithId) {
            id = I32();
            int32_t metadataId = I32();
            meta = MetadataOf(metadataId);
            if (!meta) Fail("ClassWithId refers to unknown class metadata " + std::to_string(metadataId), at);
            // The other class records have their members counted in ClassInfo; here that step is
            // skipped, so they are counted now.
            CountValues(meta->memberNames.size(), at);
        } else {
            auto fresh = ClassInfo(id, at);
            fresh->system =
                record == RecordType::SystemClassWithMembers || record == RecordType::SystemClassWithMembersAndTypes;
            if (record == RecordType::SystemClassWithMembersAndTypes || record == RecordType::ClassWithMembersAndTypes)
                MemberTypeInfo(*fresh);
            if (!fresh->system) {
                size_t libraryAt = pos_;
                fresh->libraryId = I32();
                RequireLibrary(fresh->libraryId, libraryAt);
            }
            // The raw pointer stays good after the move, since metadata_ owns the description
            // through a unique_ptr and its growth moves just the pointers.
            meta = fresh.get();
            graph_.metadata_.push_back(std::move(fresh));
        }
        // Known before the values: a member may be an object of the same class.
        open_.push_back({id, meta, static_cast<uint32_t>(graph_.classes_.size())});
        size_t base = stack_.size();
        for (size_t i = 0; i < meta->memberNames.size(); ++i) {
            // A member declared as primitive is written bare. Other members, and those of classes
            // without type information, come as a record.
            if (meta->hasTypes && meta->memberTypes[i].binaryType == BinaryType::Primitive)
                stack_.push_back(Untyped(meta->memberTypes[i].primitive));
            else stack_.push_back(MemberRecord(depth));
        }
        open_.pop_back();
        ClassObject object;
        object.metadata = meta;
        object.firstValue = StoreValues(base).data();
        Define(id, graph_.classes_, Graph::kClass, object, at);
        return id;
    }

    // A member value or array item written as a record.
    Value MemberRecord(int depth) {
        for (;;) {
            size_t at = pos_;
            uint8_t code = U8();
            switch (static_cast<RecordType>(code)) {
                // A library may be defined just before the object that needs it, so it is read and
                // the loop goes on to the actual value.
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return Value::Null();
                case RecordType::MemberReference: return Value::Reference(I32());
                case RecordType::MemberPrimitiveTyped: return Untyped(PrimitiveCode());
                case RecordType::ObjectNullMultiple256:
                // Arrays take these records through NullRun before they come here; a class member
                // has room for a single value.
                case RecordType::ObjectNullMultiple: Fail("a run of nulls outside an array", at);
                default:
                    if (IsObjectRecord(code)) return Value::Reference(ReadObject(code, at, depth + 1));
                    Fail("unexpected " + RecordTypeName(code) + " as a value", at);
            }
        }
    }

    std::span<const Value> Items(const ArrayObject& array, size_t count, size_t at, int depth) {
        CountValues(count, at);
        size_t base = stack_.size();
        if (array.element.binaryType == BinaryType::Primitive) {
            // Dividing the bytes left avoids a product that could overflow: with 10 bytes left,
            // Int32 items can number 10 / 4 = 2, so a length of 3 is refused.
            if (count > Left() / MinimumSize(array.element.primitive)) Fail("array length exceeds the stream", at);
            // Read in place: primitive items hold no objects.
            auto items = graph_.values_.Allocate(count);
            for (Value& item : items) item = Untyped(array.element.primitive);
            return items;
        }
        // An item written as a record of its own takes at least one byte, so up to this length the
        // memory is in proportion to the input.
        if (count <= Left()) return ItemsInPlace(count, depth);
        // Runs of nulls may make the array longer than the bytes left: the items go on the
        // stack until the array is complete.
        if (size_t wanted = base + Left(); wanted > stack_.capacity())
            stack_.reserve(std::max(wanted, 2 * stack_.capacity()));
        while (stack_.size() - base < count) {
            size_t itemAt = pos_;
            std::optional<size_t> nulls = NullRun();
            if (!nulls) {
                Value item = MemberRecord(depth);
                stack_.push_back(item);
                continue;
            }
            // Keeps the stack from ever passing `count` items. A run of length 0 adds nothing, but
            // its bytes are consumed, so the loop still ends.
            if (*nulls > count - (stack_.size() - base)) Fail("a run of nulls longer than the rest of the array", itemAt);
            stack_.insert(stack_.end(), *nulls, Value::Null());
        }
        return StoreValues(base);
    }

    // The items of an array that cannot be longer than the stream, read into their place in
    // the graph (objects inside store their own values elsewhere).
    std::span<const Value> ItemsInPlace(size_t count, int depth) {
        auto items = graph_.values_.Allocate(count);
        for (size_t done = 0; done < count;) {
            size_t itemAt = pos_;
            std::optional<size_t> nulls = NullRun();
            if (!nulls) {
                // The item may itself be an object that allocates from the same pool, so this
                // relies on the pool not moving runs it has already handed out.
                items[done++] = MemberRecord(depth);
                continue;
            }
            if (*nulls > count - done) Fail("a run of nulls longer than the rest of the array", itemAt);
            std::fill_n(items.begin() + done, *nulls, Value::Null());
            done += *nulls;
        }
        return items;
    }

    // An array item that is a run of nulls (ObjectNullMultiple or ObjectNullMultiple256): its
    // length, read past. Any other record: nothing, and the position stays where it was.
    std::optional<size_t> NullRun() {
        size_t at = pos_;
        uint8_t code = U8();
        if (code == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) return U8();
        if (code == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) return static_cast<size_t>(Count("null count"));
        // The byte was only peeked at: MemberRecord has to read the same record code again.
        pos_ = at;
        return std::nullopt;
    }

    int32_t ReadArray(RecordType record, size_t at, int depth) {
        ArrayObject array;
        std::vector<int32_t> lengths, lowerBounds;
        int32_t id = I32();
        size_t count = 0;
        if (record == RecordType::BinaryArray) {
            size_t shapeAt = pos_;
            uint8_t shape = U8();
            if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
                Fail("invalid array shape " + std::to_string(shape), shapeAt);
            array.shape = static_cast<BinaryArrayType>(shape);
            int32_t rank = Count("rank");
            bool rectangular =
                array.shape == BinaryArrayType::Rectangular || array.shape == BinaryArrayType::RectangularOffset;
            // Just the two rectangular shapes may have more than one dimension.
            if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1))
                Fail("invalid rank " + std::to_string(rank), shapeAt);
            count = 1;
            for (int32_t i = 0; i < rank; ++i) {
                int32_t length = Count("array length");
                lengths.push_back(length);
                // Capped here so that the product cannot overflow.
                count = length == 0 ? 0 : std::min(count * static_cast<size_t>(length), limits_.maxValues + 1);
            }
            // Relies on the enum listing the shapes with lower bounds after those without. The
            // bounds follow the lengths as a block and may be negative, so they are read with I32
            // and not Count.
            bool offset = shape >= static_cast<uint8_t>(BinaryArrayType::SingleOffset);
            for (int32_t i = 0; i < rank; ++i) lowerBounds.push_back(offset ? I32() : 0);
            array.element.binaryType = BinaryTypeCode();
            AdditionalInfo(array.element);
        } else {
            int32_t length = Count("array length");
            lengths = {length};
            lowerBounds = {0};
            count = static_cast<size_t>(length);
            if (record == RecordType::ArraySinglePrimitive) {
                array.element.binaryType = BinaryType::Primitive;
                array.element.primitive = PrimitiveCode();
            } else {
                array.element.binaryType = record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        // The spans must point into the graph, as the two local vectors end with this call.
        array.lengths = graph_.dimensions_.Store(lengths);
        array.lowerBounds = graph_.dimensions_.Store(lowerBounds);
        array.items = Items(array, count, at, depth);
        // Registered after its items. An item may still refer back to this array, since references
        // are not resolved while reading.
        Define(id, graph_.arrays_, Graph::kArray, array, at);
        return id;
    }

    int32_t ReadObject(uint8_t code, size_t at, int depth) {
        // Each inline object adds a level of recursion, so this limit bounds the call stack.
        // Top-level objects have depth 0.
        if (depth > limits_.maxDepth) Fail("objects nested deeper than " + std::to_string(limits_.maxDepth), at);
        CountValues(1, at);
        auto record = static_cast<RecordType>(code);
        switch (record) {
            case RecordType::BinaryObjectString: {
                int32_t id = I32();
                Define(id, graph_.strings_, Graph::kString, StringObject{StoredString()}, at);
                return id;
            }
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return ReadArray(record, at, depth);
            default: return ReadClass(record, at, depth);
        }
    }

    // Runs over the finished graph, so forward and circular references pass. Strings hold no
    // Values and need no check. A Value does not record where it was read, hence the end offset in
    // the message.
    void CheckReferences() const {
        auto check = [&](const Value& v) {
            if (v.IsReference() && !graph_.Contains(v.id()))
                Fail("reference to object " + std::to_string(v.id()) + ", which is not in the stream", graph_.endOffset);
        };
        for (const ClassObject& c : graph_.classes_)
            for (const Value& v : c.values()) check(v);
        for (const ArrayObject& a : graph_.arrays_)
            for (const Value& v : a.items) check(v);
    }

    // Describes a class record whose values are still being read. MetadataOf needs it because such
    // a class is not in the graph yet, though its own members may already refer to its
    // description.
    struct OpenClass {
        int32_t id;
        const ClassMetadata* metadata;
        uint32_t classesBefore;  // classes finished when it began
    };

    std::string_view in_;
    size_t pos_ = 0;
    Limits limits_;
    Graph graph_;
    // Running total kept by CountValues; Define also derives the size limit of the id table from
    // it.
    size_t values_ = 0;
    std::vector<Value> stack_;     // values of the objects being read
    std::vector<OpenClass> open_;  // class records being read, outermost first
};

// Uses a fresh builder for each stream. The result may outlive `bytes`, because names and text
// were copied into the graph.
Graph Parse(std::string_view bytes, const Limits& limits) { return GraphBuilder(bytes, limits).Run(); }

}  // namespace platform::nrbf
