#include "platform/object/type_info.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace platform {
namespace {
struct Registry {
    std::unordered_map<std::type_index, const TypeInfo*> byId;
    std::unordered_map<std::string, const TypeInfo*> byName;
};
Registry& Reg() {
    static Registry& r = *new Registry;  // engine services live for the whole process
    return r;
}
}  // namespace

const TypeInfo& TypeLink::get() const {
    const TypeInfo* t = cached_.load(std::memory_order_acquire);
    if (!t) {
        t = &TypeRegistry::Get(id_);
        cached_.store(t, std::memory_order_release);
    }
    return *t;
}

void TypeRegistry::Add(const TypeInfo* type) {
    auto& r = Reg();
    if (!r.byId.emplace(type->id, type).second) return;
    if (type->kind == TypeKind::Class || type->kind == TypeKind::Record || type->kind == TypeKind::Enum)
        r.byName.emplace(type->name, type);
}

const TypeInfo* TypeRegistry::Find(std::type_index id) {
    auto& r = Reg();
    auto it = r.byId.find(id);
    return it == r.byId.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Get(std::type_index id) {
    if (auto* t = Find(id)) return *t;
    std::fprintf(stderr, "[error] type %s is not reflected: register it with TIDYFOLD_REFLECT_*\n", id.name());
    std::abort();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [id, t] : Reg().byId) all.push_back(t);
    return all;
}

const TypeInfo* TypeInfo::Base() const {
    if (!base) return nullptr;
    const TypeInfo* b = baseCache.value.load(std::memory_order_acquire);
    if (!b) {
        b = &TypeRegistry::Get(*base);
        baseCache.value.store(b, std::memory_order_release);
    }
    return b;
}
const TypeInfo& TypeInfo::Element() const { return TypeRegistry::Get(*element); }

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all;
    if (auto* b = Base()) all = b->AllFields();
    for (auto& f : fields) all.push_back(&f);
    return all;
}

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

bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

}  // namespace platform
