/*
 * Sets a reflected record's fields from a parsed MS-NRBF graph. Read parses the bytes, compares
 * the root's class name with the expected one, then runs Builder over the same graph twice: first
 * with a null target, which only checks, then with the record itself. The C++ type steers the
 * walk: Class looks up each field by name among the stream's members, Build picks a handler by the
 * field's kind, and Record and Sequence lead back into Build one level deeper. Each Builder
 * carries its own running totals of values and bytes, which are held against the limits.
 */
#include "platform/storage/nrbf_reader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/runtime/decimal_text.h"
#include "platform/storage/field_path.h"
#include "platform/storage/record_fields.h"

namespace platform {
namespace {

using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::StringObject;
using nrbf::Value;

// A number for a message: "1e+300", never all 309 digits ("%.9g"; the web build's snprintf
// formats no floating point).
std::string ShortNumber(double d) { return GeneralText(d, 9); }

// Whatever is neither a class nor an array is called a string, so the id must belong to an object
// that is in the graph.
std::string Describe(const Graph& graph, int32_t id) {
    if (auto* c = graph.FindClass(id)) return "class '" + std::string(c->Name()) + "'";
    if (graph.FindArray(id)) return "an array";
    return "a string";
}

// Builds (or, with a null target, only checks) values of reflected types from a parsed graph.
class Builder {
public:
    // Graph, names and limits are kept by reference and must outlive the Builder. The totals start
    // at zero with each instance, so a second pass needs a new Builder or it would be charged for
    // the first pass too.
    Builder(const Graph& graph, const NrbfNames& names, const nrbf::Limits& limits)
        : graph_(graph), names_(names), limits_(limits) {}

    // Walks the type's fields, not the object's members, so a member with no matching field is
    // never looked at. The caller has already compared the class name.
    void Class(const ClassObject& object, void* target, const TypeInfo& type, const FieldPath& path, int depth) {
        for (const FieldInfo* field : SerializedFields(type)) {
            const Value* value = object.Member(field->name);
            if (!value) continue;
            FieldPath fieldPath = path.Field(field->name);
            // A null target is handed down as null, which keeps everything nested in check-only
            // mode; at() is called only on a real record.
            Build(*value, target ? field->at(target) : nullptr, field->type.get(), fieldPath, depth + 1);
        }
    }

private:
    [[noreturn]] void Fail(const FieldPath& path, const std::string& what) const {
        throw SerializationError("MS-NRBF: " + path.Prefix() + what);
    }

    std::string Describe(const Value& value) const {
        if (value.IsNull()) return "null";
        if (value.IsPrimitive()) return std::string("a value of type ") + nrbf::PrimitiveTypeName(value.type());
        return platform::Describe(graph_, value.id());  // references were checked by the parser
    }

    // Gives null for a null value, an inline primitive and a reference to another kind of object
    // alike, so callers need a single test before they report a mismatch.
    const ClassObject* ClassAt(const Value& value) const {
        return value.IsReference() ? graph_.FindClass(value.id()) : nullptr;
    }
    const ArrayObject* ArrayAt(const Value& value) const {
        return value.IsReference() ? graph_.FindArray(value.id()) : nullptr;
    }
    const StringObject* StringAt(const Value& value) const {
        return value.IsReference() ? graph_.FindString(value.id()) : nullptr;
    }
    std::optional<Primitive> PrimitiveAt(const Value& value) const {
        if (!value.IsPrimitive()) return std::nullopt;
        return graph_.PrimitiveOf(value);
    }

    // Charges the budget before anything is stored. The limit is compared by subtraction because a
    // sum could wrap; the subtraction cannot, since a total never passes its limit. With a limit
    // of 100 and 90 spent, 10 more values pass and 11 fail.
    void Spend(size_t values, size_t bytes, const FieldPath& path) {
        if (values > limits_.maxBuiltValues - builtValues_ || bytes > limits_.maxBuiltBytes - builtBytes_)
            Fail(path, "the record would exceed the reader's size limits");
        builtValues_ += values;
        builtBytes_ += bytes;
    }

    // Signed numbers arrive as int64_t and unsigned ones as uint64_t, whatever their width in the
    // stream, so only the value decides: a Byte of 200 fits an int16 field but is out of range for
    // int8. A Boolean or a floating-point value matches neither alternative and is refused.
    template <typename I>
    void Integer(const Value& value, void* target, const FieldPath& path) {
        auto p = PrimitiveAt(value);
        bool fits = false;
        I result{};
        if (p && std::holds_alternative<int64_t>(p->value)) {
            int64_t v = std::get<int64_t>(p->value);
            fits = std::in_range<I>(v);
            result = static_cast<I>(v);
        } else if (p && std::holds_alternative<uint64_t>(p->value)) {
            uint64_t v = std::get<uint64_t>(p->value);
            fits = std::in_range<I>(v);
            result = static_cast<I>(v);
        } else {
            Fail(path, "expected an integer, found " + Describe(value));
        }
        if (!fits)
            Fail(path,
                 "the " + std::string(nrbf::PrimitiveTypeName(p->type)) + " value is out of range for " + TypeOf<I>().name);
        if (target) *static_cast<I*>(target) = result;
    }

    template <typename F>
    void Floating(const Value& value, void* target, const FieldPath& path) {
        auto p = PrimitiveAt(value);
        if (!p || !std::holds_alternative<double>(p->value))
            Fail(path, "expected a Single or Double, found " + Describe(value));
        // For a float field, 1e39 is refused because it lies above the largest float, about
        // 3.4e38. NaN is not finite, so it skips the test and is stored. For a double field the
        // comparison can never be true.
        double d = std::get<double>(p->value);
        // Infinities stay infinities; a finite Double beyond the float's range is refused.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
            Fail(path, "the " + std::string(nrbf::PrimitiveTypeName(p->type)) + " value " + ShortNumber(d) +
                           " is out of range for " + TypeOf<F>().name);
        if (target) *static_cast<F*>(target) = static_cast<F>(d);
    }

    void String(const Value& value, void* target, const FieldPath& path) {
        std::string_view text;
        if (auto p = PrimitiveAt(value); p && std::holds_alternative<std::string_view>(p->value))
            text = std::get<std::string_view>(p->value);
        else if (auto* s = StringAt(value)) text = s->value;
        else if (!value.IsNull()) Fail(path, "expected a string, found " + Describe(value));
        // Charged for each reference, not once per string object, because each field gets its own
        // copy: a 1,000-byte string referenced 50 times costs 50,000 bytes. A null leaves the view
        // empty and costs nothing.
        Spend(0, text.size(), path);
        if (target) *static_cast<std::string*>(target) = text;
    }

    // Takes either a bare integer or a class object of the enum's name, whose value__ member then
    // stands in for the value. Both end in the same range and enumerator checks.
    void Enum(const Value& value, void* target, const TypeInfo& type, const FieldPath& path) {
        const Value* number = &value;
        if (!value.IsPrimitive()) {
            const auto* object = ClassAt(value);
            std::string expected = names_.ClassName(type);
            if (!object || object->Name() != expected)
                Fail(path, "expected enum '" + expected + "', found " + Describe(value));
            number = object->Member("value__");
            if (!number) Fail(path, "enum '" + expected + "' has no member value__");
        }
        // Read into a local even when target is null, since the enumerator check below needs the
        // number in the checking pass as well.
        int64_t v = 0;
        Integer<int64_t>(*number, &v, path);
        bool declared = false;
        // The value must equal one enumerator exactly. With enumerators 1 and 2, a combined value
        // of 3 is refused.
        for (auto& [name, declaredValue] : type.enumerators) declared = declared || declaredValue == v;
        if (!declared) Fail(path, std::to_string(v) + " is not a value of '" + type.name + "'");
        if (target) type.setEnum(target, v);
    }

    // Null returns before the name check and leaves the target as it was. Only the class name is
    // compared, not the library the stream gives for it.
    void Record(const Value& value, void* target, const TypeInfo& type, const FieldPath& path, int depth) {
        if (value.IsNull()) return;
        const auto* object = ClassAt(value);
        std::string expected = names_.ClassName(type);
        if (!object || object->Name() != expected) Fail(path, "expected class '" + expected + "', found " + Describe(value));
        Class(*object, target, type, path, depth);
    }

    void Sequence(const Value& value, void* target, const TypeInfo& type, const FieldPath& path, int depth) {
        if (value.IsNull()) {
            if (target) type.sequenceResize(target, 0);
            return;
        }
        const auto* array = ArrayAt(value);
        if (!array) Fail(path, "expected an array, found " + Describe(value));
        if (array->lengths.size() != 1)
            Fail(path, "an array of rank " + std::to_string(array->lengths.size()) + " cannot be read into a list");
        size_t n = array->items.size();
        // Refuses an oversized list before it is resized. Nothing is charged here, because each
        // element is charged by its own Build call and would otherwise count twice.
        if (n > limits_.maxBuiltValues - builtValues_) Fail(path, "the record would exceed the reader's size limits");
        // Null items and absent members leave their target untouched, so without the resize to
        // zero, values of the old list would show through in the new elements.
        if (target) {
            type.sequenceResize(target, 0);  // elements start from default values
            type.sequenceResize(target, n);
        }
        const TypeInfo& element = type.Element();
        for (size_t i = 0; i < n; ++i) {
            FieldPath itemPath = path.Index(i);
            Build(array->items[i], target ? type.sequenceAt(target, i) : nullptr, element, itemPath, depth + 1);
        }
    }

    // Depth and budget are checked before the value is looked at. This also ends a walk through
    // objects that refer back to themselves: each step goes one level deeper until maxDepth stops
    // it. An object referenced from several places is built, and charged, once per place.
    void Build(const Value& value, void* target, const TypeInfo& type, const FieldPath& path, int depth) {
        if (depth > limits_.maxDepth) Fail(path, "nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        Spend(1, 0, path);
        switch (type.kind) {
            case TypeKind::Bool: {
                auto p = PrimitiveAt(value);
                if (!p || p->type != PrimitiveType::Boolean) Fail(path, "expected a Boolean, found " + Describe(value));
                if (target) *static_cast<bool*>(target) = std::get<bool>(p->value);
                return;
            }
            case TypeKind::Int8: return Integer<int8_t>(value, target, path);
            case TypeKind::UInt8: return Integer<uint8_t>(value, target, path);
            case TypeKind::Int16: return Integer<int16_t>(value, target, path);
            case TypeKind::UInt16: return Integer<uint16_t>(value, target, path);
            case TypeKind::Int32: return Integer<int32_t>(value, target, path);
            case TypeKind::UInt32: return Integer<uint32_t>(value, target, path);
            case TypeKind::Int64: return Integer<int64_t>(value, target, path);
            case TypeKind::UInt64: return Integer<uint64_t>(value, target, path);
            case TypeKind::Float: return Floating<float>(value, target, path);
            case TypeKind::Double: return Floating<double>(value, target, path);
            case TypeKind::String: return String(value, target, path);
            case TypeKind::Enum: return Enum(value, target, type, path);
            case TypeKind::Record: return Record(value, target, type, path, depth);
            case TypeKind::Sequence: return Sequence(value, target, type, path, depth);
            // Kinds that have no plain value leave the switch and reach the Fail below.
            case TypeKind::Ref:
            case TypeKind::AssetRef:
            case TypeKind::Class:
            case TypeKind::Event: break;
        }
        Fail(path, "a value of type '" + type.name + "' cannot be read from MS-NRBF");
    }

    const Graph& graph_;
    const NrbfNames& names_;
    const nrbf::Limits& limits_;
    size_t builtValues_ = 0;
    size_t builtBytes_ = 0;
};

}  // namespace

// The type is checked before the bytes are parsed, and the root's name before any field is
// visited.
void NrbfReader::Read(std::string_view bytes, void* record, const TypeInfo& type, const NrbfNames& names,
                      const nrbf::Limits& limits) {
    RequireSerializable(type, "MS-NRBF");
    Graph graph = nrbf::Parse(bytes, limits);
    std::string expected = names.ClassName(type);
    const auto* root = graph.FindClass(graph.rootId);
    if (!root || root->Name() != expected)
        throw SerializationError("MS-NRBF: the stream holds " + Describe(graph, graph.rootId) + ", expected class '" +
                                 expected + "'");
    // Both passes take the same path through the same graph with the same limits, so whatever the
    // second would refuse, the first has already refused while the record was still untouched.
    // Root fields are built at depth 1.
    Builder(graph, names, limits).Class(*root, nullptr, type, FieldPath(), 0);
    Builder(graph, names, limits).Class(*root, record, type, FieldPath(), 0);
}

}  // namespace platform
