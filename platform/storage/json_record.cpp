#include "platform/storage/json_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/object/integer_field.h"
#include "platform/runtime/decimal_text.h"
#include "platform/storage/field_path.h"
#include "platform/storage/json_parse.h"
#include "platform/storage/record_fields.h"
#include "platform/storage/record_limits.h"

namespace platform {
namespace {

using nlohmann::json;

// Bounds the recursion through self-containing records (a record holding a list of itself).
constexpr int kMaxDepth = RecordLimits::kMaxDepth;

[[noreturn]] void Fail(const FieldPath& path, const std::string& what) { throw SerializationError(path.Prefix() + what); }

void CheckDepth(int depth, const FieldPath& path) {
    // The outermost record has depth 0, and a container at exactly kMaxDepth is still accepted.
    if (depth > kMaxDepth) Fail(path, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

// ---- writing ----

// A finite float as the JSON library writes the double nearest its shortest decimal (0.1f as
// "0.1", not 0.10000000149011612): that double's shortest digits are the float's own, so they are
// laid out as the library lays out a double's (a point always; the exponent form, "1e+20", only
// where the point would lie more than 15 digits in or 4 zeros out). Returns the end of the text.
char* FloatText(char* out, float value) {
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    if (value == 0) return std::copy_n("0.0", 3, out);
    char shortest[32];
    const char* end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;  // fixed or d.ddde+XX
    // The significant digits, and `point`: how many of them lie before the decimal point.
    char digits[16];
    int count = 0, point = 0;
    bool seenPoint = false;
    const char* p = shortest;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        if (count == 0 && *p == '0') {  // zeros before the first digit
            if (seenPoint) --point;
            continue;
        }
        digits[count++] = *p;
        if (!seenPoint) ++point;
    }
    if (p != end) {  // the exponent: 'e', a sign, digits (the text is not NUL-terminated)
        int exponent = 0;
        std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
        point += exponent;
    }
    while (count > 1 && digits[count - 1] == '0') --count;  // "1e+20" and "100" alike: 1, then zeros
    constexpr int kMaxPoint = 15, kMinPoint = -4;           // the library's bounds for a double
    if (count <= point && point <= kMaxPoint) {             // digits[000].0
        out = std::copy_n(digits, count, out);
        out = std::fill_n(out, point - count, '0');
        return std::copy_n(".0", 2, out);
    }
    if (0 < point && point <= kMaxPoint) {  // dig.its
        out = std::copy_n(digits, point, out);
        *out++ = '.';
        return std::copy_n(digits + point, count - point, out);
    }
    if (kMinPoint < point && point <= 0) {  // 0.[000]digits
        out = std::copy_n("0.", 2, out);
        out = std::fill_n(out, -point, '0');
        return std::copy_n(digits, count, out);
    }
    *out++ = digits[0];  // d[.igits]e+XX
    if (count > 1) {
        *out++ = '.';
        out = std::copy_n(digits + 1, count - 1, out);
    }
    const int exponent = point - 1;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
}

template <typename T>
T Get(const void* p) {
    // Reinterprets the memory of a field, so T must be the exact type that the field's kind stands
    // for.
    return *static_cast<const T*>(p);
}

// Writes the text as it goes, with the JSON library's spelling: integers in decimal, texts of
// plain ASCII as they are and any other text through the library's own escaping (which also
// refuses text that is not UTF-8), floats as the library writes the double of their shortest
// decimal (FloatText), doubles by the library.
class TextWriter {
public:
    // Must be declared before serializer_, whose adapter keeps a reference to this string.
    // Brackets and commas appended here and scalars written by the serializer thus land in one
    // string in the order of the calls. A copied or moved writer would still have its serializer
    // writing into the old string.
    std::string text;
    TextWriter() : serializer_(nlohmann::detail::output_adapter<char>(text), ' ') {}

    void Record(const void* record, const TypeInfo& type, const FieldPath& path, int depth) {
        CheckDepth(depth, path);
        text += '{';
        bool first = true;
        for (const FieldInfo* field : SerializedFields(type)) {
            if (!first) text += ',';
            first = false;
            String(field->name);
            text += ':';
            FieldPath fieldPath = path.Field(field->name);
            Value(field->at(record), field->type.get(), fieldPath, depth + 1);
        }
        text += '}';
    }

private:
    void Scalar(const json& value) { serializer_.dump(value, false, false, 0); }

    template <typename T>
    void Integer(T value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text.append(digits, end);
    }

    void String(std::string_view value) {
        for (unsigned char c : value)
            if (kEscaped[c]) return Scalar(json(std::string(value)));
        text.append(1, '"').append(value).append(1, '"');
    }

    // The bytes a text is not written as it is for: those JSON escapes, and any beyond ASCII (the
    // library checks the text is UTF-8).
    static constexpr auto kEscaped = [] {
        std::array<bool, 256> escaped{};
        for (int c = 0; c < 256; ++c) escaped[static_cast<size_t>(c)] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
        return escaped;
    }();

    void Float(float value) {
        char digits[40];
        text.append(digits, FloatText(digits, value));
    }

    nlohmann::detail::serializer<json> serializer_;

    RecordLimitCount count_;

    void Value(const void* value, const TypeInfo& type, const FieldPath& path, int depth) {
        count_.Value(path, depth);
        switch (type.kind) {
            case TypeKind::Bool: text += Get<bool>(value) ? "true" : "false"; return;
            case TypeKind::Int8: return Integer(Get<int8_t>(value));
            case TypeKind::UInt8: return Integer(Get<uint8_t>(value));
            case TypeKind::Int16: return Integer(Get<int16_t>(value));
            case TypeKind::UInt16: return Integer(Get<uint16_t>(value));
            case TypeKind::Int32: return Integer(Get<int32_t>(value));
            case TypeKind::UInt32: return Integer(Get<uint32_t>(value));
            case TypeKind::Int64: return Integer(Get<int64_t>(value));
            case TypeKind::UInt64: return Integer(Get<uint64_t>(value));
            case TypeKind::Float: {
                float f = Get<float>(value);
                if (!std::isfinite(f)) Fail(path, "JSON cannot hold the value " + GeneralText(f));
                return Float(f);
            }
            case TypeKind::Double: {
                double d = Get<double>(value);
                if (!std::isfinite(d)) Fail(path, "JSON cannot hold the value " + GeneralText(d));
                return Scalar(d);
            }
            case TypeKind::String: return String(*static_cast<const std::string*>(value));
            case TypeKind::Enum: return Integer(type.getEnum(value));
            case TypeKind::Record: return Record(value, type, path, depth);
            case TypeKind::Sequence: {
                CheckDepth(depth, path);
                text += '[';
                const TypeInfo& element = type.Element();
                void* sequence = const_cast<void*>(value);
                size_t count = type.sequenceSize(value);
                count_.List(path, count);
                for (size_t i = 0; i < count; ++i) {
                    if (i) text += ',';
                    FieldPath itemPath = path.Index(i);
                    Value(type.sequenceAt(sequence, i), element, itemPath, depth + 1);
                }
                text += ']';
                return;
            }
            case TypeKind::Ref:
            case TypeKind::AssetRef:
            case TypeKind::Class:
            case TypeKind::Event: break;
        }
        Fail(path, "a value of type '" + type.name + "' cannot be written as JSON");
    }
};

// ---- reading ----
// The text is read by a SAX handler that walks the record's type beside the document, so that
// nothing but the record itself is built: members the record does not have are skipped as they
// pass, and depth and the number of values are counted against RecordLimits while reading. The
// first pass runs without a target and only checks, keeping the events it used (a tape: no
// skipped member, nothing beyond the limits); the second replays them into the record.

class RecordReader {
public:
    // A null record makes a reader that only checks: every target derived from it is null too, and
    // each store is guarded by its target. The type is held by reference and must outlive the
    // reader.
    RecordReader(void* record, const TypeInfo& type) : record_(record), type_(type) {}

    bool null() { return Scalar(Token::Null); }
    bool boolean(bool v) {
        bool_ = v;
        return Scalar(Token::Bool);
    }
    bool number_integer(int64_t v) {
        signed_ = v;
        return Scalar(Token::Signed);
    }
    bool number_unsigned(uint64_t v) {
        unsigned_ = v;
        return Scalar(Token::Unsigned);
    }
    bool number_float(double v) {
        double_ = v;
        return Scalar(Token::Float);
    }
    bool string(std::string& v) {
        string_ = &v;
        return Scalar(Token::String);
    }
    bool start_object() { return Open(Token::Object); }
    // Whether the last event went into the record (false for what a skipped member holds).
    bool kept() const { return kept_; }
    // The field the last key named, and the same step without the name (replaying a tape).
    const FieldInfo* field() const { return frames_.back().field; }
    void field(const FieldInfo* f) { frames_.back().field = frames_.back().named = f; }

    bool key(std::string_view name) {
        Frame& top = frames_.back();
        top.field = nullptr;
        kept_ = false;
        if (top.kind == Frame::Record) {
            // Members mostly come in the order the record declares its fields: try the next one first.
            const std::vector<const FieldInfo*>& fields = *top.fields;
            size_t found =
                top.nextField < fields.size() && fields[top.nextField]->name == name ? top.nextField : fields.size();
            for (size_t i = 0; i < fields.size() && found == fields.size(); ++i)
                if (fields[i]->name == name) found = i;
            if (found < fields.size()) {
                top.field = top.named = fields[found];
                top.nextField = found + 1;
                kept_ = true;
                return true;
            }
        }
        top.named = nullptr;
        top.keyText = name;  // a member the record does not have: only an error names it
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array() { return Open(Token::Array); }
    bool end_array() { return Close(); }
    bool parse_error(const JsonSyntaxError& error) {
        std::string where = " at byte " + std::to_string(error.position);
        if (error.numberOutOfRange) Fail(error.reason + where);  // names the field first
        std::string field = Prefix();
        if (!field.empty()) where += " (" + field.substr(0, field.size() - 2) + ")";
        throw SerializationError("malformed JSON: " + error.reason + where);
    }

private:
    enum class Token { Null, Bool, Signed, Unsigned, Float, String, Object, Array };

    struct Frame {
        enum Kind { Record, Sequence, Skip } kind = Skip;
        const TypeInfo* type = nullptr;
        void* target = nullptr;
        const std::vector<const FieldInfo*>* fields = nullptr;  // Record
        const FieldInfo* named = nullptr;                       // Record: the field of the member being read
        size_t nextField = 0;                                   // Record: the one after it
        std::string keyText;                                    // Record: its name, when no field has it
        std::string_view key() const { return named ? std::string_view(named->name) : keyText; }
        const FieldInfo* field = nullptr;   // Record: its field, null to skip it
        size_t index = 0;                   // Sequence: the item being read
        const TypeInfo* element = nullptr;  // Sequence: the items' type
    };
    // Where the next value goes: a type and a target, or nowhere (skipped).
    struct Slot {
        // A null type means the value is skipped; a type with a null target means it is checked
        // but not stored.
        const TypeInfo* type = nullptr;
        void* target = nullptr;
    };

    // "field 'a.b[2]': " for the value being read.
    std::string Prefix() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.kind == Frame::Sequence) path += "[" + std::to_string(frame.index) + "]";
            else if (frame.kind == Frame::Record && !frame.key().empty())
                path += (path.empty() ? "" : ".") + std::string(frame.key());
        }
        return path.empty() ? std::string() : "field '" + path + "': ";
    }
    [[noreturn]] void Fail(const std::string& what) const { throw SerializationError(Prefix() + what); }

    Slot Next() {
        if (frames_.empty()) return {&type_, record_};
        Frame& top = frames_.back();
        if (top.kind == Frame::Record) {
            if (!top.field) return {};
            return {&top.field->type.get(), top.target ? top.field->at(top.target) : nullptr};
        }
        if (top.kind == Frame::Sequence) {
            void* item = nullptr;
            if (top.target) {
                top.type->sequenceResize(top.target, top.index + 1);
                item = top.type->sequenceAt(top.target, top.index);
            }
            return {top.element, item};
        }
        return {};
    }
    void Count() {
        if (record_) return;  // the storing pass replays what the checking pass counted
        if (frames_.size() > static_cast<size_t>(RecordLimits::kMaxDepth))
            Fail("nested deeper than " + std::to_string(RecordLimits::kMaxDepth) + " levels");
        if (!frames_.empty() && ++values_ > RecordLimits::kMaxValues)
            Fail("the record holds more than " + std::to_string(RecordLimits::kMaxValues) + " values");
    }
    void Advance() {
        if (frames_.empty()) return;
        Frame& top = frames_.back();
        if (top.kind == Frame::Sequence) ++top.index;
        else if (top.kind == Frame::Record) top.field = nullptr;
    }

    static const char* Name(Token t) {
        switch (t) {
            case Token::Null: return "null";
            case Token::Bool: return "boolean";
            case Token::Signed:
            case Token::Unsigned:
            case Token::Float: return "number";
            case Token::String: return "string";
            case Token::Object: return "object";
            case Token::Array: return "array";
        }
        return "value";
    }
    std::string Found(Token t) const {
        if (t == Token::Signed) return std::to_string(signed_);
        if (t == Token::Unsigned) return std::to_string(unsigned_);
        if (t == Token::Float) return json(double_).dump();
        return Name(t);
    }

    // An integer field of any width (`type`, of one of the integer kinds).
    void Integer(Token t, void* target, const TypeInfo& type) {
        // A failure names either the wrong kind, such as a string, or a number the field cannot
        // hold, such as 300 for a UInt8 field.
        bool fits = false;
        if (t == Token::Unsigned) {
            fits = StoreInteger(type.kind, target, unsigned_);
        } else if (t == Token::Signed) {
            fits = StoreInteger(type.kind, target, signed_);
        } else if (t == Token::Float) {
            // A number written with a fraction or an exponent arrives as a float even when it is
            // whole: 1e3 and 3.0 are accepted as 1000 and 3, while 2.5 is refused.
            if (double_ != std::trunc(double_)) Fail("expected an integer, found " + Found(t));
            fits = StoreInteger(type.kind, target, double_);
        } else {
            Fail(std::string("expected an integer, found ") + Name(t));
        }
        if (!fits) Fail(Found(t) + " is out of range for " + type.name);
    }

    template <typename F>
    void Floating(Token t, void* target) {
        // Whole numbers are accepted too, since 1 and 1.0 are the same number in JSON. Beyond 2^53
        // an integer may be rounded to the nearest double.
        double d = 0;
        if (t == Token::Float) d = double_;
        else if (t == Token::Signed) d = static_cast<double>(signed_);
        else if (t == Token::Unsigned) d = static_cast<double>(unsigned_);
        else Fail(std::string("expected a number, found ") + Name(t));
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
            Fail(Found(t) + " is out of range for " + TypeOf<F>().name);
        if (target) *static_cast<F*>(target) = static_cast<F>(d);
    }

    bool Scalar(Token t) {
        Slot slot = Next();
        // Set for each event, because the Recorder asks kept() right afterwards to decide whether
        // the event goes on the tape.
        kept_ = slot.type != nullptr;
        if (!slot.type) return Skipped();
        Count();
        void* target = slot.target;
        const TypeInfo& type = *slot.type;
        switch (type.kind) {
            case TypeKind::Bool:
                if (t != Token::Bool) Fail(std::string("expected true or false, found ") + Name(t));
                if (target) *static_cast<bool*>(target) = bool_;
                break;
            case TypeKind::Int8:
            case TypeKind::UInt8:
            case TypeKind::Int16:
            case TypeKind::UInt16:
            case TypeKind::Int32:
            case TypeKind::UInt32:
            case TypeKind::Int64:
            case TypeKind::UInt64: Integer(t, target, type); break;
            case TypeKind::Float: Floating<float>(t, target); break;
            case TypeKind::Double: Floating<double>(t, target); break;
            case TypeKind::String:
                if (t != Token::String) Fail(std::string("expected a string, found ") + Name(t));
                // The string is moved out only when there is a target. In the check pass it stays
                // intact, so that the Recorder can move it onto the tape afterwards.
                if (target) *static_cast<std::string*>(target) = std::move(*string_);
                break;
            case TypeKind::Enum: {
                int64_t value = 0;
                // Read into a local first, so that the number can be compared with the declared
                // enumerators before anything reaches the field. The local is filled in the check
                // pass as well, as its address is never null.
                Integer(t, &value, TypeOf<int64_t>());
                bool declared = false;
                for (auto& [name, v] : type.enumerators) declared = declared || v == value;
                if (!declared) Fail(std::to_string(value) + " is not a value of '" + type.name + "'");
                if (target) type.setEnum(target, value);
                break;
            }
            // Fail does not return, so this case and the ones after it need no break.
            case TypeKind::Record: Fail("expected an object for '" + type.name + "', found " + std::string(Name(t)));
            case TypeKind::Sequence: Fail(std::string("expected an array, found ") + Name(t));
            default: Fail("a value of type '" + type.name + "' cannot be read from JSON");
        }
        // Comes last, so that the messages above still name this value and not the one after it.
        Advance();
        return true;
    }

    // Used when an object or array stands where the field needs something else. The default case
    // covers the integer kinds and enums.
    [[noreturn]] void WrongKind(const TypeInfo& type, Token t) const {
        std::string found = std::string("found ") + Name(t);
        switch (type.kind) {
            case TypeKind::Bool: Fail("expected true or false, " + found);
            case TypeKind::Float:
            case TypeKind::Double: Fail("expected a number, " + found);
            case TypeKind::String: Fail("expected a string, " + found);
            case TypeKind::Record: Fail("expected an object for '" + type.name + "', " + found);
            case TypeKind::Sequence: Fail("expected an array, " + found);
            case TypeKind::Ref:
            case TypeKind::AssetRef:
            case TypeKind::Class:
            case TypeKind::Event: Fail("a value of type '" + type.name + "' cannot be read from JSON");
            default: Fail("expected an integer, " + found);
        }
    }

    // A value of a member the record does not have.
    bool Skipped() {
        Advance();
        return true;
    }

    bool Open(Token t) {
        Slot slot = Next();
        kept_ = slot.type != nullptr;
        Frame::Kind kind = Frame::Skip;
        const std::vector<const FieldInfo*>* fields = nullptr;
        const TypeInfo* element = nullptr;
        if (slot.type) {
            Count();
            const TypeInfo& type = *slot.type;
            if (type.kind == TypeKind::Record && t == Token::Object) {
                kind = Frame::Record;
                fields = &SerializedFields(type);
            } else if (type.kind == TypeKind::Sequence && t == Token::Array) {
                kind = Frame::Sequence;
                element = &type.Element();
                if (slot.target) type.sequenceResize(slot.target, 0);  // elements start from default values
            } else if (type.kind == TypeKind::Record) {
                if (frames_.empty())
                    throw SerializationError("expected a JSON object for record '" + type.name + "', found " + Name(t));
                Fail("expected an object for '" + type.name + "', found " + Name(t));
            } else if (type.kind == TypeKind::Sequence) {
                Fail(std::string("expected an array, found ") + Name(t));
            } else {
                WrongKind(type, t);
            }
        } else if (frames_.size() > static_cast<size_t>(RecordLimits::kMaxDepth)) {
            Fail("nested deeper than " + std::to_string(RecordLimits::kMaxDepth) + " levels");
        }
        Frame& frame = frames_.emplace_back();  // made in place: a frame holds a string
        frame.kind = kind;
        frame.type = slot.type;
        frame.target = slot.target;
        frame.fields = fields;
        frame.element = element;
        return true;
    }

    bool Close() {
        // Taken from the closing frame, so the end of a container is kept exactly when its start
        // was and the tape stays balanced.
        kept_ = frames_.back().kind != Frame::Skip;
        frames_.pop_back();
        // After the pop the parent is on top, and the closed container was one of its values.
        // Advancing before the pop would move the index of the wrong frame.
        Advance();
        return true;
    }

    bool kept_ = false;
    void* record_;
    const TypeInfo& type_;
    std::vector<Frame> frames_;
    size_t values_ = 0;
    bool bool_ = false;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double double_ = 0;
    std::string* string_ = nullptr;
};

// The events of the check pass that went into the record, for the storing pass.
class Tape {
    // One entry for each event the tape can hold. Binary has none, because no kind of field
    // accepts it.
    enum class Kind : uint8_t {
        Null,
        Bool,
        Signed,
        Unsigned,
        Float,
        String,
        Key,
        StartObject,
        EndObject,
        StartArray,
        EndArray
    };
    // Carries no mark of which member is set; the Kind recorded with it tells. Replay must read
    // the member the Recorder wrote: `u` for unsigned numbers and also for strings, where it is an
    // index into texts_.
    union Scalar {
        bool b;
        int64_t i;
        uint64_t u;
        double d;
        // Points into the type's description, which has to outlive the tape.
        const FieldInfo* field;
    };

public:
    // Forwards every event of the parser to `checker` and keeps those it used.
    class Recorder final : public JsonEvents {
    public:
        Recorder(RecordReader& checker, Tape& tape) : checker_(checker), tape_(tape) {}
        bool null() override { return Keep(checker_.null(), Kind::Null); }
        bool boolean(bool v) override { return Keep(checker_.boolean(v), Kind::Bool, {.b = v}); }
        bool number_integer(int64_t v) override { return Keep(checker_.number_integer(v), Kind::Signed, {.i = v}); }
        bool number_unsigned(uint64_t v) override { return Keep(checker_.number_unsigned(v), Kind::Unsigned, {.u = v}); }
        bool number_float(double v) override { return Keep(checker_.number_float(v), Kind::Float, {.d = v}); }
        bool string(std::string& v) override { return KeepText(checker_.string(v), Kind::String, v); }
        bool start_object() override { return Keep(checker_.start_object(), Kind::StartObject); }
        bool key(std::string_view name) override {
            bool result = checker_.key(name);
            if (checker_.kept()) tape_.Add(Kind::Key, {.field = checker_.field()});
            return result;
        }
        bool end_object() override { return Keep(checker_.end_object(), Kind::EndObject); }
        bool start_array() override { return Keep(checker_.start_array(), Kind::StartArray); }
        bool end_array() override { return Keep(checker_.end_array(), Kind::EndArray); }
        bool parse_error(const JsonSyntaxError& error) override { return checker_.parse_error(error); }

    private:
        bool Keep(bool result, Kind kind) {
            // Events without a value add nothing to values_; Replay depends on this to pair the
            // remaining kinds with their values.
            if (checker_.kept()) tape_.kinds_.push_back(kind);
            return result;
        }
        bool Keep(bool result, Kind kind, Scalar value) {
            if (checker_.kept()) tape_.Add(kind, value);
            return result;
        }
        bool KeepText(bool result, Kind kind, std::string& text) {
            if (checker_.kept()) {
                // The index is taken before the push, so the first string gets 0. The text may be
                // moved only now, when the checker is done with it.
                tape_.Add(kind, {.u = tape_.texts_.size()});
                tape_.texts_.push_back(std::move(text));
            }
            return result;
        }
        RecordReader& checker_;
        Tape& tape_;
    };

    // Room for the events of a text of `bytes` bytes (about one in six bytes starts one).
    void Reserve(size_t bytes) {
        kinds_.reserve(bytes / 6);
        values_.reserve(bytes / 8);
    }

    void Replay(RecordReader& reader) {
        size_t next = 0;  // in values_
        for (Kind kind : kinds_) {
            switch (kind) {
                case Kind::Null: reader.null(); break;
                case Kind::Bool: reader.boolean(values_[next++].b); break;
                case Kind::Signed: reader.number_integer(values_[next++].i); break;
                case Kind::Unsigned: reader.number_unsigned(values_[next++].u); break;
                case Kind::Float: reader.number_float(values_[next++].d); break;
                case Kind::String: reader.string(texts_[values_[next++].u]); break;
                case Kind::Key: reader.field(values_[next++].field); break;
                case Kind::StartObject: reader.start_object(); break;
                case Kind::EndObject: reader.end_object(); break;
                case Kind::StartArray: reader.start_array(); break;
                case Kind::EndArray: reader.end_array(); break;
            }
        }
    }

private:
    void Add(Kind kind, Scalar value) {
        kinds_.push_back(kind);
        values_.push_back(value);
    }

    // One kind per event; a value for each event that has one, in order. Keys are kept as the
    // fields they named, strings moved out of the parser.
    std::vector<Kind> kinds_;
    std::vector<Scalar> values_;
    std::vector<std::string> texts_;
};

}  // namespace

std::string JsonRecord::Write(const void* record, const TypeInfo& type) {
    RequireSerializable(type, "JSON");
    TextWriter writer;  // counts the values against RecordLimits as it goes
    try {
        writer.Record(record, type, FieldPath(), 0);
        return std::move(writer.text);
    } catch (const json::exception& e) {
        // The only failure of dump() at its default settings: a string that is not UTF-8.
        throw SerializationError(std::string("a string field is not valid UTF-8 (") + e.what() + ")");
    }
}

void JsonRecord::Read(std::string_view text, void* record, const TypeInfo& type) {
    RequireSerializable(type, "JSON");
    // All or nothing: the whole text is checked first.
    RecordReader checker(nullptr, type);
    Tape tape;
    tape.Reserve(text.size());
    Tape::Recorder recorder(checker, tape);
    ParseJsonEvents(text, recorder);
    RecordReader store(record, type);
    tape.Replay(store);
}

}  // namespace platform
