#pragma once
// Runtime type descriptions: one TypeInfo per reflected type, built once from its Boost.Describe
// description (see reflect.h) and found by C++ type. Scene loading, cloning with reference
// remapping, the JSON record serializer and MS-NRBF all walk these.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object/type_key.h"

namespace platform {

class Object;
struct TypeInfo;

// A cache inside a TypeInfo: copies start empty (descriptions are built by value).
template <typename T>
struct CacheSlot {
    mutable std::atomic<T> value{};
    CacheSlot() = default;
    CacheSlot(const CacheSlot&) {}
    CacheSlot& operator=(const CacheSlot&) { return *this; }
};

enum class TypeKind {
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Enum,      // a described enumeration
    Record,    // a plain value record with fields (also Vec2, Vec3, Quat, Color, ...)
    Sequence,  // std::vector<T>
    Ref,       // Ref<T>: a weak handle to an engine object
    AssetRef,  // AssetRef<T>: a template or asset by path, loaded when first asked for
    Class,     // an engine object class (component or asset): created and cloned, never a field
    Event,     // a UI event (persistent listeners wired in scene files)
};

// A link to the TypeInfo of a C++ type, which may register after the link is made.
class TypeLink {
public:
    explicit TypeLink(TypeKey t) : id_(t) {}
    const TypeInfo& get() const;
    const TypeInfo* operator->() const { return &get(); }
    TypeKey id() const { return id_; }

private:
    TypeKey id_;
};

struct FieldInfo {
    std::string name;
    TypeLink type;
    void* (*address)(void* owner);
    const void* at(const void* owner) const { return address(const_cast<void*>(owner)); }
    void* at(void* owner) const { return address(owner); }
};

// A reflected member function with no argument or one argument, callable from UI events.
struct MethodInfo {
    std::string name;
    int arity = 0;
    TypeKey argType;  // for arity 1
    void (*invoke)(void* self, const void* arg) = nullptr;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Record;
    TypeKey id;
    size_t size = 0;

    // Record and Class: own fields in declared order, methods, and the base class (if any).
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // The described base; a class's is the nearest ancestor declared with TIDYFOLD_CLASS (its
    // registration does not compile otherwise).
    TypeKey base;
    const TypeInfo* Base() const;
    // Record: the fields the record serializers write (record_fields.h), made on first use.
    CacheSlot<const std::vector<const FieldInfo*>*> serializedFields;

    // Enum
    std::vector<std::pair<std::string, int64_t>> enumerators;
    int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int64_t) = nullptr;
    bool enumUnsigned = false;  // an unsigned underlying type

    // Sequence
    TypeKey element;
    const TypeInfo& Element() const;
    size_t (*sequenceSize)(const void*) = nullptr;
    void (*sequenceResize)(void*, size_t) = nullptr;
    void* (*sequenceAt)(void*, size_t) = nullptr;

    // Ref: the referenced class, reading, and writing (false when the object is of another type).
    TypeKey target;
    Object* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;

    // AssetRef: the referenced class (`target`), the path, and the load (see scene/asset_ref.h).
    const std::string& (*assetPath)(const void*) = nullptr;
    void (*setAssetPath)(void*, std::string) = nullptr;
    Object* (*loadAsset)(const void*) = nullptr;

    // Class: creation (null for abstract classes) and copy.
    Object* (*create)() = nullptr;
    Object* (*clone)(const Object&) = nullptr;

    // Event: the persistent listener list (see ui/ui_event.h).
    void* (*eventCalls)(void*) = nullptr;

    bool IsPrimitive() const { return kind <= TypeKind::String; }
    // Every field of a record or class, base fields first.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;  // searches bases too
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool DerivesFrom(const TypeInfo& other) const;
};

// The registry of reflected types, filled from static initializers.
class TypeRegistry {
public:
    static void Add(const TypeInfo* type);
    static const TypeInfo* Find(TypeKey id) { return id.type(); }
    static const TypeInfo* FindByName(std::string_view name);
    // Aborts with a message naming `what` when absent.
    static const TypeInfo& Get(TypeKey id, const char* what = "a field's or base's type") {
        if (const TypeInfo* t = id.type()) return *t;
        AbortNotReflected(what);
    }
};

}  // namespace platform
