#pragma once
// A reflected type's description as constant tables (reflect.h makes them from Boost.Describe),
// and the one function that turns it into a TypeInfo.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/object/type_info.h"

namespace platform::reflect_detail {

struct FieldEntry {
    const char* name;
    TypeKey type;
    void* (*address)(void* owner);
    void (*ensureType)();  // registers a generic field type (sequence, ref, event); else null
};

struct MethodEntry {
    const char* name;
    int arity;
    TypeKey argType;  // for arity 1
    void (*invoke)(void* self, const void* arg);
};

struct EnumeratorEntry {
    const char* name;
    int64_t value;
};

// Constant data: a registration's description is made at compile time, so that registering a
// type costs one call at start-up rather than the code that fills the description in.
// An enumeration's part of its description.
struct EnumDescription {
    const EnumeratorEntry* enumerators = nullptr;
    size_t enumeratorCount = 0;
    int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int64_t) = nullptr;
    bool enumUnsigned = false;
};

struct TypeDescription {
    TypeKind kind = TypeKind::Record;
    TypeKey id;
    size_t size = 0;
    const FieldEntry* fields = nullptr;
    size_t fieldCount = 0;
    const MethodEntry* methods = nullptr;
    size_t methodCount = 0;
    TypeKey base;
    Object* (*create)() = nullptr;
    Object* (*clone)(const Object&) = nullptr;
    const EnumDescription* enumeration = nullptr;  // Enum
};

// "Kestrix::ObjectPool" is known to scene files as "ObjectPool".
std::string ShortName(const char* name);

// The TypeInfo of a description, made once and kept for the whole process (like the registry);
// registers the generic types of its fields. `name` as written in the registration, qualified.
const TypeInfo& BuildType(const TypeDescription& description, const char* name);
// A new TypeInfo with its name, kind, C++ type and size, kept for the whole process; the caller
// fills in the rest (the generic types: sequences, references, events).
TypeInfo& NewType(const char* name, TypeKind kind, TypeKey id, size_t size);
// Builds the type and adds it to the registry (once: a second registration of the same type
// is ignored); true, for the registrations' static initializers.
bool Register(const TypeDescription& description, const char* name);

}  // namespace platform::reflect_detail
