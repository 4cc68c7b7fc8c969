#include "platform/storage/json_record.h"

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
#include "platform/storage/plain_json_events.h"
#include "platform/storage/record_fields.h"
#include "platform/storage/record_limits.h"

namespace platform {
namespace {

using nlohmann::json;

// Bounds the recursion through self-containing records (a record holding a list of itself).
constexpr int kMaxDepth = RecordLimits::kMaxDepth;

[[noreturn]] void Fail(const FieldPath& path, const std::string& what) { throw SerializationError(path.Prefix() + what); }

void CheckDepth(int depth, const FieldPath& path) {
    if (depth > kMaxDepth) Fail(path, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

// ---- writing ----

// The shortest decimal that reads back to the same float, carried as the double of that decimal
// so that the text shows 0.1 rather than 0.10000000149011612.
double FloatAsShortestDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

template <typename T>
T Get(const void* p) {
    return *static_cast<const T*>(p);
}

// Writes the text as it goes, each scalar spelled exactly as the JSON library's own serializer
// spells it in a document: integers in plain decimal, floating-point numbers through the library's
// shortest-digits conversion, strings of printable ASCII without quotes or backslashes as they
// are; any other string goes through the serializer, which escapes it and checks its UTF-8.
class TextWriter {
public:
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

    void String(std::string_view value) {
        for (unsigned char c : value) {
            if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return Scalar(json(std::string(value)));
        }
        text += '"';
        text.append(value);
        text += '"';
    }
    template <typename Integer>
    void Integral(Integer value) {
        char digits[24];
        auto written = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, written.ptr);
    }
    void Number(double value) {  // finite
        char digits[64];
        char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, end);
    }

    nlohmann::detail::serializer<json> serializer_;

    void Value(const void* value, const TypeInfo& type, const FieldPath& path, int depth) {
        switch (type.kind) {
            case TypeKind::Bool: text += Get<bool>(value) ? "true" : "false"; return;
            case TypeKind::Int8: return Integral(Get<int8_t>(value));
            case TypeKind::UInt8: return Integral(Get<uint8_t>(value));
            case TypeKind::Int16: return Integral(Get<int16_t>(value));
            case TypeKind::UInt16: return Integral(Get<uint16_t>(value));
            case TypeKind::Int32: return Integral(Get<int32_t>(value));
            case TypeKind::UInt32: return Integral(Get<uint32_t>(value));
            case TypeKind::Int64: return Integral(Get<int64_t>(value));
            case TypeKind::UInt64: return Integral(Get<uint64_t>(value));
            case TypeKind::Float: {
                float f = Get<float>(value);
                if (!std::isfinite(f)) Fail(path, "JSON cannot hold the value " + GeneralText(f));
                return Number(FloatAsShortestDouble(f));
            }
            case TypeKind::Double: {
                double d = Get<double>(value);
                if (!std::isfinite(d)) Fail(path, "JSON cannot hold the value " + GeneralText(d));
                return Number(d);
            }
            case TypeKind::String: return String(*static_cast<const std::string*>(value));
            case TypeKind::Enum: return Scalar(type.getEnum(value));
            case TypeKind::Record: return Record(value, type, path, depth);
            case TypeKind::Sequence: {
                CheckDepth(depth, path);
                text += '[';
                const TypeInfo& element = type.Element();
                void* sequence = const_cast<void*>(value);
                size_t count = type.sequenceSize(value);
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
    bool number_float(double v, const std::string&) {
        double_ = v;
        return Scalar(Token::Float);
    }
    bool string(std::string& v) {
        string_ = &v;
        return Scalar(Token::String);
    }
    bool binary(json::binary_t&) { return Scalar(Token::Binary); }
    bool start_object(size_t) { return Open(Token::Object); }
    // Whether the last event went into the record (false for what a skipped member holds).
    bool kept() const { return kept_; }
    // The field the last key named, and the same step without the name (replaying a tape).
    const FieldInfo* field() const { return frames_.back().field; }
    void field(const FieldInfo* f) { frames_.back().field = f; }

    bool key(std::string& name) {
        Frame& top = frames_.back();
        top.key = name;
        top.field = nullptr;
        kept_ = false;
        if (top.kind == Frame::Record)
            for (const FieldInfo* f : *top.fields)
                if (f->name == name) {
                    top.field = f;
                    kept_ = true;
                    break;
                }
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(Token::Array); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string& lastToken, const json::exception& failure) {
        std::string where = " at byte " + std::to_string(position);
        if (failure.id == 406) Fail(JsonFailureText(failure, lastToken) + where);  // names the field first
        std::string field = Prefix();
        if (!field.empty()) where += " (" + field.substr(0, field.size() - 2) + ")";
        throw SerializationError("malformed JSON: " + JsonFailureText(failure, lastToken) + where);
    }

private:
    enum class Token { Null, Bool, Signed, Unsigned, Float, String, Binary, Object, Array };

    struct Frame {
        enum Kind { Record, Sequence, Skip } kind = Skip;
        const TypeInfo* type = nullptr;
        void* target = nullptr;
        const std::vector<const FieldInfo*>* fields = nullptr;  // Record
        std::string key;                                        // Record: the member being read
        const FieldInfo* field = nullptr;                       // Record: its field, null to skip it
        size_t index = 0;                                       // Sequence: the item being read
        const TypeInfo* element = nullptr;                      // Sequence: the items' type
    };
    // Where the next value goes: a type and a target, or nowhere (skipped).
    struct Slot {
        const TypeInfo* type = nullptr;
        void* target = nullptr;
    };

    // "field 'a.b[2]': " for the value being read.
    std::string Prefix() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.kind == Frame::Sequence) path += "[" + std::to_string(frame.index) + "]";
            else if (frame.kind == Frame::Record && !frame.key.empty()) path += (path.empty() ? "" : ".") + frame.key;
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
            case Token::Binary: return "binary";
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
        bool fits = false;
        if (t == Token::Unsigned) {
            fits = StoreInteger(type.kind, target, unsigned_);
        } else if (t == Token::Signed) {
            fits = StoreInteger(type.kind, target, signed_);
        } else if (t == Token::Float) {
            if (double_ != std::trunc(double_)) Fail("expected an integer, found " + Found(t));
            fits = StoreInteger(type.kind, target, double_);
        } else {
            Fail(std::string("expected an integer, found ") + Name(t));
        }
        if (!fits) Fail(Found(t) + " is out of range for " + type.name);
    }

    template <typename F>
    void Floating(Token t, void* target) {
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
                if (target) *static_cast<std::string*>(target) = std::move(*string_);
                break;
            case TypeKind::Enum: {
                int64_t value = 0;
                Integer(t, &value, TypeOf<int64_t>());
                bool declared = false;
                for (auto& [name, v] : type.enumerators) declared = declared || v == value;
                if (!declared) Fail(std::to_string(value) + " is not a value of '" + type.name + "'");
                if (target) type.setEnum(target, value);
                break;
            }
            case TypeKind::Record: Fail("expected an object for '" + type.name + "', found " + std::string(Name(t)));
            case TypeKind::Sequence: Fail(std::string("expected an array, found ") + Name(t));
            default: Fail("a value of type '" + type.name + "' cannot be read from JSON");
        }
        Advance();
        return true;
    }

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
        Frame frame;
        if (slot.type) {
            Count();
            const TypeInfo& type = *slot.type;
            if (type.kind == TypeKind::Record && t == Token::Object) {
                frame.kind = Frame::Record;
                frame.fields = &SerializedFields(type);
            } else if (type.kind == TypeKind::Sequence && t == Token::Array) {
                frame.kind = Frame::Sequence;
                frame.element = &type.Element();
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
            frame.type = &type;
            frame.target = slot.target;
        } else if (frames_.size() > static_cast<size_t>(RecordLimits::kMaxDepth)) {
            Fail("nested deeper than " + std::to_string(RecordLimits::kMaxDepth) + " levels");
        }
        frames_.push_back(std::move(frame));
        return true;
    }

    bool Close() {
        kept_ = frames_.back().kind != Frame::Skip;
        frames_.pop_back();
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
    union Scalar {
        bool b;
        int64_t i;
        uint64_t u;
        double d;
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
        bool number_float(double v, const std::string& text) override {
            return Keep(checker_.number_float(v, text), Kind::Float, {.d = v});
        }
        bool string(std::string& v) override { return KeepText(checker_.string(v), Kind::String, v); }
        bool binary(json::binary_t& v) override { return checker_.binary(v); }
        bool start_object(size_t n) override { return Keep(checker_.start_object(n), Kind::StartObject); }
        bool key(std::string& name) override {
            bool result = checker_.key(name);
            if (checker_.kept()) tape_.Add(Kind::Key, {.field = checker_.field()});
            return result;
        }
        bool end_object() override { return Keep(checker_.end_object(), Kind::EndObject); }
        bool start_array(size_t n) override { return Keep(checker_.start_array(n), Kind::StartArray); }
        bool end_array() override { return Keep(checker_.end_array(), Kind::EndArray); }
        bool parse_error(size_t position, const std::string& lastToken, const json::exception& failure) override {
            return checker_.parse_error(position, lastToken, failure);
        }

    private:
        bool Keep(bool result, Kind kind) {
            if (checker_.kept()) tape_.kinds_.push_back(kind);
            return result;
        }
        bool Keep(bool result, Kind kind, Scalar value) {
            if (checker_.kept()) tape_.Add(kind, value);
            return result;
        }
        bool KeepText(bool result, Kind kind, std::string& text) {
            if (checker_.kept()) {
                tape_.Add(kind, {.u = tape_.texts_.size()});
                tape_.texts_.push_back(std::move(text));
            }
            return result;
        }
        RecordReader& checker_;
        Tape& tape_;
    };

    void Replay(RecordReader& reader) {
        size_t next = 0;  // in values_
        for (Kind kind : kinds_) {
            switch (kind) {
                case Kind::Null: reader.null(); break;
                case Kind::Bool: reader.boolean(values_[next++].b); break;
                case Kind::Signed: reader.number_integer(values_[next++].i); break;
                case Kind::Unsigned: reader.number_unsigned(values_[next++].u); break;
                case Kind::Float: reader.number_float(values_[next++].d, {}); break;
                case Kind::String: reader.string(texts_[values_[next++].u]); break;
                case Kind::Key: reader.field(values_[next++].field); break;
                case Kind::StartObject: reader.start_object(0); break;
                case Kind::EndObject: reader.end_object(); break;
                case Kind::StartArray: reader.start_array(0); break;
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
    CheckRecordLimits(record, type);
    TextWriter writer;
    try {
        writer.Record(record, type, FieldPath(), 0);
        return std::move(writer.text);
    } catch (const json::exception& e) {
        // The only failure of dump() at its default settings: a string that is not UTF-8.
        throw SerializationError(std::string("a string field is not valid UTF-8 (") + e.what() + ")");
    }
}

// The quick reader of plain JSON earns its code where saves are read and written often; the web
// build, which reads a few small files at its start, keeps the page's bytes instead (1.5 KB of
// gzip) and reads everything through the JSON library.
#ifdef __EMSCRIPTEN__
constexpr bool kQuickReader = false;
#else
constexpr bool kQuickReader = true;
#endif

void JsonRecord::Read(std::string_view text, void* record, const TypeInfo& type) {
    RequireSerializable(type, "JSON");
    // All or nothing: the whole text is checked first, by the quick reader where it is the plain
    // JSON that the program writes (saves, settings), else from the start by the JSON library.
    Tape tape;
    {
        RecordReader checker(nullptr, type);
        Tape::Recorder recorder(checker, tape);
        if (!kQuickReader || SendPlainJsonEvents(text, recorder) == PlainJson::NotPlain) {
            tape = Tape();
            RecordReader fresh(nullptr, type);
            Tape::Recorder again(fresh, tape);
            ParseJsonEvents(text, again);
        }
    }
    RecordReader store(record, type);
    tape.Replay(store);
}

}  // namespace platform
