/*
 * Turns a parsed JSON document into values of reflected fields. ParseFile reads and parses the
 * text; ReadFields then matches the keys of an object to fields, and ReadValue switches on the
 * field's kind, calling itself or ReadFields again for records and lists. References go through
 * ResolveObject, which may load further assets. A FieldPath grows by one step per level alongside
 * this recursion, so that a mismatch at any depth ends in a LoadError naming file, object and
 * field. Fields are written as they are read, so a failure leaves the earlier ones already
 * changed.
 */
#include "platform/scene/json_fields.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/object/integer_field.h"
#include "platform/object/persistent_call.h"
#include "platform/object/scene_object.h"
#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"
#include "platform/storage/file_io.h"

namespace platform::scene_detail {
namespace {

using nlohmann::json;

// The one place where the readers turn a path into text. Being noreturn, it lets them use a value
// straight after a failed check and end a branch without a return.
[[noreturn]] void Fail(const FieldContext& ctx, const FieldPath& path, const std::string& reason) {
    ThrowLoadError(ctx.file, ctx.object, path.Text(), reason);
}

// An integer field of any width (`kind`, one of the integer kinds).
void ReadInteger(const json& j, void* address, TypeKind kind, const FieldContext& ctx, const FieldPath& path) {
    bool fits = false;
    // Tested before is_number_integer, which is also true for unsigned numbers. Reading these as
    // uint64_t keeps values above the int64_t maximum intact for a UInt64 field.
    if (j.is_number_unsigned()) {
        fits = StoreInteger(kind, address, j.get<uint64_t>());
    } else if (j.is_number_integer()) {
        fits = StoreInteger(kind, address, j.get<int64_t>());
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // A number written with a fraction part is accepted when it is whole: 3.0 is stored as 3,
        // while 3.5 is refused here.
        if (d != std::trunc(d)) Fail(ctx, path, "expected an integer, found " + ShortDump(j));
        fits = StoreInteger(kind, address, d);
    } else {
        Fail(ctx, path, "expected an integer, found " + ShortDump(j));
    }
    // StoreInteger reports whether the value fits the field's width, so the three branches share
    // one range error.
    if (!fits) Fail(ctx, path, "value " + ShortDump(j) + " out of range");
}

template <typename F>
F ReadFloating(const json& j, const FieldContext& ctx, const FieldPath& path) {
    if (!j.is_number()) Fail(ctx, path, "expected a number, found " + ShortDump(j));
    double d = j.get<double>();
    // The check is made on the double, before narrowing, because converting a double beyond
    // float's range is undefined behaviour. 1e39 is refused for a float (largest about 3.4e38) but
    // accepted for a double. Infinity is refused for both.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
        Fail(ctx, path, "value " + ShortDump(j) + " out of range for a " + (sizeof(F) == 4 ? "float" : "double"));
    return static_cast<F>(d);
}

// Returns a reference into `j`, with no copy, so it is valid only while the document lives and is
// unchanged.
const std::string& ReadString(const json& j, const FieldContext& ctx, const FieldPath& path) {
    if (!j.is_string()) Fail(ctx, path, "expected a text, found " + ShortDump(j));
    return j.get_ref<const std::string&>();
}

// The object a reference names: an id of this file or an asset path.
Object* ResolveObject(const json& j, const FieldContext& ctx, const FieldPath& path) {
    if (j.is_null()) return nullptr;
    if (j.is_number_integer()) {
        int64_t id = j.get<int64_t>();
        // Id 0 means "no object", just like null, so it is answered before the lookup and is no
        // error. A caller that needs an object must test for null itself, as ReadEvent does for
        // its target.
        if (id == 0) return nullptr;
        // An asset file has no `byId`, so there any id other than 0 fails to resolve.
        Object* o = ctx.byId ? ctx.byId(id) : nullptr;
        if (!o) Fail(ctx, path, "reference to id " + std::to_string(id) + " does not resolve");
        return o;
    }
    if (j.is_string()) {
        try {
            return &Assets::Load(j.get<std::string>());
        } catch (const LoadError& e) {
            // The inner error names the asset that failed; it is wrapped so that the message also
            // names the field that asked for it. With nested references the reasons therefore
            // chain, outermost first.
            Fail(ctx, path, "reference to \"" + j.get<std::string>() + "\" does not resolve (" + e.what() + ")");
        }
    }
    Fail(ctx, path, "expected an id or an asset path, found " + ShortDump(j));
}

void ReadRef(const json& j, void* address, const TypeInfo& type, const FieldContext& ctx, const FieldPath& path) {
    Object* o = ResolveObject(j, ctx, path);
    // setRef tells by its result whether the object suits the field, so the object itself is tried
    // before anything it holds.
    if (type.setRef(address, o)) return;
    // An object stands for its first component of the field's type.
    if (auto* so = ObjectCast<SceneObject>(o)) {
        for (auto& c : so->components())
            if (type.setRef(address, c.get())) return;
        if (type.setRef(address, &so->transform())) return;
    }
    const TypeInfo* target = TypeRegistry::Find(type.target);
    Fail(ctx, path, "'" + o->GetName() + "' is not a " + (target ? target->name : std::string("matching object")));
}

// A template or asset by path, loaded when first asked for (asset_ref.h): here the path is
// checked as Assets::Load would check it, and the file loaded only when the context asks for it.
void ReadAssetRef(const json& j, void* address, const TypeInfo& type, const FieldContext& ctx, const FieldPath& path) {
    // Null clears the stored path, so it also overrides a path the field held before.
    if (j.is_null()) return type.setAssetPath(address, {});
    if (!j.is_string()) Fail(ctx, path, "expected an asset path, found " + ShortDump(j));
    const std::string& assetPath = j.get_ref<const std::string&>();
    auto unresolved = [&](const std::string& why) {
        Fail(ctx, path, "reference to \"" + assetPath + "\" does not resolve (" + why + ")");
    };
    // This LoadError is built only for its text and is not thrown itself; the reason thus reads
    // the same as one from a failed load.
    if (std::string why = Assets::CheckPath(assetPath); !why.empty()) unresolved(LoadError(assetPath, "", "", why).what());
    // The path must be stored before loadAsset, which is given only the field's address and so has
    // to find the path there.
    type.setAssetPath(address, assetPath);
    if (!ctx.loadAssetRefs) return;
    try {
        type.loadAsset(address);
    } catch (const LoadError& e) {
        unresolved(e.what());
    }
}

void ReadEvent(const json& j, void* address, const TypeInfo& type, const FieldContext& ctx, const FieldPath& path) {
    if (!j.is_array()) Fail(ctx, path, "expected a list of listeners");
    auto& calls = *static_cast<std::vector<PersistentCall>*>(type.eventCalls(address));
    // The file's list replaces the listeners already in the field instead of adding to them; an
    // empty list leaves none.
    calls.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const json& c = j[i];
        const FieldPath p = path.Element(i);
        if (!c.is_object() || !c.contains("target") || !c.contains("method"))
            Fail(ctx, p, "a listener needs \"target\" and \"method\"");
        PersistentCall call;
        Object* target = ResolveObject(c["target"], ctx, p.Field("target"));
        // ResolveObject lets null and id 0 through as "no object", but a listener cannot do
        // without a target.
        if (!target) Fail(ctx, p.Field("target"), "listener without a target");
        call.method = ReadString(c["method"], ctx, p.Field("method"));
        // An object id stands for the first of its components that has the method.
        const MethodInfo* method = target->GetType().FindMethod(call.method);
        // The target's own class is searched first, then its components in order. On a match the
        // target becomes that component, so the call is bound to the object that has the method.
        // With no match it stays as it was, and the error names the object the file gave.
        if (!method)
            if (auto* so = ObjectCast<SceneObject>(target))
                for (auto& comp : so->components())
                    if ((method = comp->GetType().FindMethod(call.method))) {
                        target = comp.get();
                        break;
                    }
        if (!method) Fail(ctx, p.Field("method"), "'" + target->GetName() + "' has no method " + call.method);
        call.target = Ref<Object>(target);
        if (c.contains("arg")) {
            const json& a = c["arg"];
            if (method->arity != 1) Fail(ctx, p.Field("arg"), call.method + " takes no argument");
            const TypeKey t = method->argType;
            // The parameter's type and the kind of JSON value must both match. A float parameter
            // takes any number, so 3 becomes 3.0f; an int parameter takes only numbers written as
            // integers, so 3.0 falls through to the final error.
            if (t == KeyOf<bool>() && a.is_boolean()) {
                call.arg = PersistentCall::Arg::Bool;
                call.boolValue = a.get<bool>();
            } else if (t == KeyOf<int>() && a.is_number_integer()) {
                call.arg = PersistentCall::Arg::Int;
                // Goes through ReadInteger for its range check: 3000000000 fits the JSON number
                // but not Int32, and is refused.
                ReadInteger(a, &call.intValue, TypeKind::Int32, ctx, p.Field("arg"));
            } else if (t == KeyOf<float>() && a.is_number()) {
                call.arg = PersistentCall::Arg::Float;
                call.floatValue = ReadFloating<float>(a, ctx, p.Field("arg"));
            } else if (t == KeyOf<std::string>() && a.is_string()) {
                call.arg = PersistentCall::Arg::String;
                call.stringValue = a.get<std::string>();
            } else if (a.is_object() && a.contains("ref")) {
                call.arg = PersistentCall::Arg::Object;
                // The object form, as in {"ref": 4}, follows the rules of any other reference: an
                // id, an asset path, or null for no object.
                call.objectValue = Ref<Object>(ResolveObject(a["ref"], ctx, p.Field("arg")));
            } else Fail(ctx, p.Field("arg"), "argument " + ShortDump(a) + " does not fit " + call.method);
        }
        calls.push_back(std::move(call));
    }
}

// A record whose first field is the text "name": a list of them may be written keyed by name.
bool IsNamedRecord(const TypeInfo& type) {
    if (type.kind != TypeKind::Record) return false;
    auto fields = type.AllFields();
    // At least two fields are needed because ReadKeyedList takes the second one as the value; a
    // record of a name alone has to be written as a plain list.
    return fields.size() >= 2 && fields[0]->name == "name" && fields[0]->type.get().kind == TypeKind::String;
}

// {"Bend1": value, ...}: one element per key, named by it. With one field besides the name the
// value is that field ([[0, 0], [1, 100]] for a curve's keys), else an object of the other fields.
void ReadKeyedList(const json& j, void* address, const TypeInfo& type, const FieldContext& ctx, const FieldPath& path) {
    const TypeInfo& et = type.Element();
    auto fields = et.AllFields();
    // Sized once, before any element address is taken, since growing a sequence later could move
    // its elements.
    type.sequenceResize(address, j.size());
    size_t i = 0;
    // nlohmann's json keeps object keys sorted, so the elements come in key order and not in the
    // order of the file: {"b": 1, "a": 2} yields "a" first. Where the order matters, the list form
    // has to be used.
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        void* element = type.sequenceAt(address, i);
        *static_cast<std::string*>(fields[0]->at(element)) = it.key();
        const FieldPath at = path.Field(it.key());
        if (fields.size() == 2) {
            // With the fields "name" and "value", say, {"Bend1": 5} gives an element named "Bend1"
            // whose value is 5.
            ReadValue(it.value(), fields[1]->at(element), fields[1]->type.get(), ctx, at);
        } else {
            if (!it.value().is_object()) Fail(ctx, at, "expected a " + et.name + ", found " + it.value().dump());
            // Refused because ReadFields would otherwise overwrite the name just taken from the
            // key.
            if (it.value().contains("name")) Fail(ctx, at.Field("name"), "the key gives the name");
            ReadFields(it.value(), element, et, ctx, {}, at);
        }
    }
}

}  // namespace

// `address` must point to a live value of exactly the type `type` describes: the casts below are
// not checked. Only the JSON side is tested for a match.
void ReadValue(const json& j, void* address, const TypeInfo& type, const FieldContext& ctx, const FieldPath& path) {
    switch (type.kind) {
        case TypeKind::Bool:
            if (!j.is_boolean()) Fail(ctx, path, "expected true or false, found " + ShortDump(j));
            *static_cast<bool*>(address) = j.get<bool>();
            return;
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64: return ReadInteger(j, address, type.kind, ctx, path);
        case TypeKind::Float: *static_cast<float*>(address) = ReadFloating<float>(j, ctx, path); return;
        case TypeKind::Double: *static_cast<double*>(address) = ReadFloating<double>(j, ctx, path); return;
        case TypeKind::String: *static_cast<std::string*>(address) = ReadString(j, ctx, path); return;
        case TypeKind::Enum: {
            if (j.is_string()) {
                for (auto& [name, value] : type.enumerators)
                    if (name == j.get_ref<const std::string&>()) return type.setEnum(address, value);
                Fail(ctx, path, "no value " + ShortDump(j) + " in " + type.name);
            }
            if (j.is_number()) {
                int64_t value = 0;
                // Uses the integer rules, so 2.0 is taken as 2. The number must then equal a
                // declared enumerator; a combination of values that has no name of its own is
                // refused.
                ReadInteger(j, &value, TypeKind::Int64, ctx, path);
                for (auto& [name, declared] : type.enumerators)
                    if (declared == value) return type.setEnum(address, value);
                Fail(ctx, path, "no value " + std::to_string(value) + " in " + type.name);
            }
            Fail(ctx, path, "expected a name of " + type.name + ", found " + ShortDump(j));
        }
        case TypeKind::Record: {
            if (j.is_array()) {  // [x, y, z]: the fields in declared order
                // A record without a base (most: Vec3, Color) reads its own list, with no copy of it.
                std::vector<const FieldInfo*> chained;
                if (type.Base()) chained = type.AllFields();
                const size_t count = type.Base() ? chained.size() : type.fields.size();
                // The list form has no names to tell which value is absent, so the count must
                // match exactly: a record of three fields refuses [1, 2]. The object form may
                // leave fields out.
                if (j.size() != count) Fail(ctx, path, "expected " + std::to_string(count) + " values for " + type.name);
                for (size_t i = 0; i < count; ++i) {
                    const FieldInfo& field = type.Base() ? *chained[i] : type.fields[i];
                    ReadValue(j[i], field.at(address), field.type.get(), ctx, path.Field(field.name));
                }
                return;
            }
            if (!j.is_object()) Fail(ctx, path, "expected a " + type.name + ", found " + ShortDump(j));
            ReadFields(j, address, type, ctx, {}, path);
            return;
        }
        case TypeKind::Sequence: {
            const TypeInfo& et = type.Element();
            // Tested before the array check, as an object is valid only for lists of named
            // records; for other element types it is reported as "expected a list".
            if (j.is_object() && IsNamedRecord(et)) return ReadKeyedList(j, address, type, ctx, path);
            if (!j.is_array()) Fail(ctx, path, "expected a list, found " + ShortDump(j));
            // The sequence takes the length of the JSON list, so [] empties it. Resizing comes
            // first because each element is then read in place through its address.
            type.sequenceResize(address, j.size());
            for (size_t i = 0; i < j.size(); ++i) ReadValue(j[i], type.sequenceAt(address, i), et, ctx, path.Element(i));
            return;
        }
        case TypeKind::Ref: return ReadRef(j, address, type, ctx, path);
        case TypeKind::AssetRef: return ReadAssetRef(j, address, type, ctx, path);
        case TypeKind::Event: return ReadEvent(j, address, type, ctx, path);
        case TypeKind::Class: Fail(ctx, path, "an engine object cannot be a field value");
    }
}

// The keys of the document drive the loop, not the fields of the type: a field the document does
// not mention keeps the value it had, which is how defaults survive. A key that matches no field
// is an error, so a misspelt name is not passed over in silence.
void ReadFields(const json& j, void* owner, const TypeInfo& type, const FieldContext& ctx,
                std::initializer_list<const char*> skip, const FieldPath& at) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool skipped = false;
        for (const char* s : skip) skipped |= it.key() == s;
        if (skipped) continue;
        const FieldInfo* f = type.FindField(it.key());
        // The path holds only a pointer to `at` and a view of the key, both of which outlive this
        // turn of the loop. It must not be kept beyond them.
        const FieldPath path = at.Field(it.key());
        if (!f) Fail(ctx, path, "unknown field of " + type.name);
        ReadValue(it.value(), f->at(owner), f->type.get(), ctx, path);
    }
}

// Builds the text from the outermost step inwards by asking the parent first. For the steps
// "keys", 2 and "value" it goes from "" to "keys", then "keys[2]", then "keys[2].value".
std::string FieldPath::Text() const {
    std::string text = parent_ ? parent_->Text() : std::string();
    if (index_ != kNoIndex) {
        text += '[';
        text += std::to_string(index_);
        text += ']';
    } else {
        // No dot is written while the text is empty, so the unnamed root leaves no leading dot.
        if (!text.empty()) text += '.';
        text += name_;
    }
    return text;
}

// Appended piece by piece: GCC 12 at -O3 takes "#" + std::to_string(index) for an overlapping
// copy (-Wrestrict).
std::string DescribeObject(const json& o, size_t index) {
    std::string out = "'";
    // On a const json, operator[] requires the key to exist, so `contains` has to come first. An
    // object without a text name is shown as ''.
    if (o.is_object() && o.contains("name") && o["name"].is_string())
        out += ShortText(o["name"].get_ref<const std::string&>(), 60);
    out += "' (id ";
    if (o.is_object() && o.contains("id")) {
        // An integer id as it is written (the usual case, and no serializer to run); else cut short.
        const json& id = o["id"];
        out += id.is_number_unsigned()  ? std::to_string(id.get<uint64_t>())
               : id.is_number_integer() ? std::to_string(id.get<int64_t>())
                                        : ShortDump(id, 24);
    } else {
        // Without an id the position in the file stands in: a nameless object at index 3 reads "''
        // (id #3)".
        out += '#';
        out += std::to_string(index);
    }
    out += ')';
    return out;
}

// `fullPath` is used only to read the file; errors name `path`, the form in which assets refer to
// each other.
json ParseFile(const std::string& fullPath, const std::string& path) {
    std::optional<std::string> text;
    try {
        text = FileIO::Read(fullPath, kMaxAssetFileBytes);
    } catch (const std::exception& e) {
        ThrowLoadError(path, "", "", std::string("cannot read file: ") + e.what());
    }
    // Read has two ways to fail: an exception, reported above with its cause, and an empty result,
    // reported here.
    if (!text) ThrowLoadError(path, "", "", "cannot open file");
    try {
        return ParseJson(*text, JsonParseLimits{.maxDepth = kMaxAssetNesting, .maxValues = kMaxAssetValues});
    } catch (const JsonParseError& e) {
        // Named as the loaders name a field: the scene object the value lies in, and its path there.
        const auto& where = e.where();
        const json& partial = e.partial();
        // True when the error lies in an element of the top-level "objects" list: the first step
        // is that key and the second an index. The size is tested first, so both steps exist when
        // they are read.
        if (where.size() >= 2 && where[0] == JsonStep(std::string("objects")) && std::holds_alternative<size_t>(where[1])) {
            size_t index = std::get<size_t>(where[1]);
            const json* objects = partial.is_object() && partial.contains("objects") ? &partial["objects"] : nullptr;
            // The partial document may end before this object was stored. A null value then takes
            // its place, and DescribeObject falls back to the index.
            json object = objects && objects->is_array() && index < objects->size() ? (*objects)[index] : json();
            // The first two steps are already told by the object's description, so the path text
            // starts after them: "objects", 3, "name" is reported as field "name" of object 3.
            ThrowLoadError(path, DescribeObject(object, index), JsonPathText(where, 2), "syntax error: " + e.reason());
        }
        ThrowLoadError(path, "", JsonPathText(where), "syntax error: " + e.reason());
    }
}

}  // namespace platform::scene_detail
