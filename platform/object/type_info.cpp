/*
 * Finds type descriptions in two ways: by key, through the slot the key points to, and by name,
 * through a map. Add fills both. Base, element and field types are held as keys and resolved when
 * asked for, so types can register in any order, but using one that never registered aborts. The
 * member searches and DerivesFrom climb the chain of bases.
 */
#include "platform/object/type_info.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace platform {
namespace {
struct Registry {
    std::unordered_map<std::string, const TypeInfo*> byName;
};
// Created on the first call, so it is ready for whichever static initializer registers first.
Registry& Reg() {
    static Registry& r = *new Registry;  // engine services live for the whole process
    return r;
}
}  // namespace

const TypeInfo& TypeLink::get() const { return TypeRegistry::Get(id_); }

void AbortNotReflected(const char* what) {
    std::fputs("[error] ", stderr);  // not fprintf: the web build links no printf but its own snprintf
    std::fputs(what, stderr);
    std::fputs(" is not reflected: register it with TIDYFOLD_REFLECT_*\n", stderr);
    std::abort();
}

// The type's id must not be empty, as its slot is written here. The first registration wins.
void TypeRegistry::Add(const TypeInfo* type) {
    auto& r = Reg();
    TypeSlot* slot = type->id.slot();
    if (slot->type) return;
    slot->type = type;
    // Other kinds are found by key only. When two types share a name, emplace keeps the first
    // under it.
    if (type->kind == TypeKind::Class || type->kind == TypeKind::Record || type->kind == TypeKind::Enum)
        r.byName.emplace(type->name, type);
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeInfo::Base() const { return base ? &TypeRegistry::Get(base, "a class's base") : nullptr; }
const TypeInfo& TypeInfo::Element() const { return TypeRegistry::Get(element, "a sequence's element type"); }

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all;
    if (auto* b = Base()) all = b->AllFields();
    for (auto& f : fields) all.push_back(&f);
    return all;
}

// Own fields come before the base's, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    auto* b = Base();
    return b ? b->FindField(fieldName) : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (auto& m : methods)
        if (m.name == methodName) return &m;
    auto* b = Base();
    return b ? b->FindMethod(methodName) : nullptr;
}

// A type counts as derived from itself. Comparing addresses is enough because each type has one
// registered TypeInfo.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

}  // namespace platform
