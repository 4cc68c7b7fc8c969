/*
 * Turns the constant description tables into TypeInfo objects on the heap that are never freed, so
 * pointers to them stay valid. Register is the way in for described types: it builds one and hands
 * it to the registry, while NewType only starts one for the caller to complete.
 */
#include "platform/object/type_description.h"

namespace platform::reflect_detail {

std::string ShortName(const char* name) {
    std::string n = name;
    // The search ends at the first '<', so "A::B<C::D>" becomes "B<C::D>"; without a '<' the whole
    // name is searched.
    auto p = n.rfind("::", n.find('<'));  // qualifiers of the template, not of its arguments
    return p == std::string::npos ? n : n.substr(p + 2);
}

const TypeInfo& BuildType(const TypeDescription& d, const char* name) {
    auto& t = *new TypeInfo;  // descriptions live for the whole process
    t.name = ShortName(name);
    t.kind = d.kind;
    t.id = d.id;
    t.size = d.size;
    t.fields.reserve(d.fieldCount);
    for (size_t i = 0; i < d.fieldCount; ++i) {
        const FieldEntry& f = d.fields[i];
        if (f.ensureType) f.ensureType();
        // The link keeps only the key, so the field's type may register after this one.
        t.fields.push_back(FieldInfo{f.name, TypeLink(f.type), f.address});
    }
    t.methods.reserve(d.methodCount);
    for (size_t i = 0; i < d.methodCount; ++i) {
        const MethodEntry& m = d.methods[i];
        t.methods.push_back(MethodInfo{m.name, m.arity, m.argType, m.invoke});
    }
    t.base = d.base;
    t.create = d.create;
    t.clone = d.clone;
    if (const EnumDescription* e = d.enumeration) {
        for (size_t i = 0; i < e->enumeratorCount; ++i)
            t.enumerators.emplace_back(e->enumerators[i].name, e->enumerators[i].value);
        t.getEnum = e->getEnum;
        t.setEnum = e->setEnum;
        t.enumUnsigned = e->enumUnsigned;
    }
    return t;
}

TypeInfo& NewType(const char* name, TypeKind kind, TypeKey id, size_t size) {
    auto& t = *new TypeInfo;  // types live for the whole process
    t.name = name;
    t.kind = kind;
    t.id = id;
    t.size = size;
    return t;
}

bool Register(const TypeDescription& description, const char* name) {
    // Checked before building, since a TypeInfo made for a second registration would never be
    // freed.
    if (!TypeRegistry::Find(description.id)) TypeRegistry::Add(&BuildType(description, name));
    return true;
}

}  // namespace platform::reflect_detail
