#pragma once
// Object: the base of every engine object (scene objects, components, assets). Each has a unique
// instance id and a name. The engine owns every object; code holds Ref<T> handles (ref.h).
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/object/type_key.h"

namespace platform {

struct TypeInfo;

template <typename M>
struct MemberClassOf;
template <typename C, typename R>
struct MemberClassOf<R C::*> {
    using type = C;
};

// Declares an engine class to the type system, in the public part of its body (Godot's GDCLASS
// is the model):
//
//     class Desk : public Behaviour {
//     public:
//         TIDYFOLD_CLASS(Desk)
//         ...
//
// GetType() then answers the class's own reflected type (the class must also be registered with
// TIDYFOLD_REFLECT_CLASS), and ObjectBase names the nearest ancestor that declares itself so:
// `&T::GetType`, looked up before T declares its own, is still the ancestor's. A class without
// the macro counts as that ancestor (its GetType is the ancestor's), and ObjectCast cannot name it.
#define TIDYFOLD_CLASS(T)                                                               \
    using ObjectBase = typename ::platform::MemberClassOf<decltype(&T::GetType)>::type; \
    using ObjectClass = T;                                                              \
    const ::platform::TypeInfo& GetType() const override { return ::platform::TypeOf<T>(); }

class Object {
public:
    using ObjectClass = Object;

    Object();
    Object(const Object& other);  // a copy is a new object with a new id and slot
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    virtual const std::string& GetName() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    // The reflected type of the object's most derived class that declares itself with
    // TIDYFOLD_CLASS.
    virtual const TypeInfo& GetType() const { return TypeOf<Object>(); }
    // Whether the object's reflected type is `type` or derives from it.
    bool IsA(const TypeInfo& type) const;
    // Called by the asset loader once an asset's fields are read, for assets that build
    // themselves from what they read. "" when all is well, else what is wrong (a load error):
    // "field: reason" when a field is at fault ("folds[2].steps: ..."), so that the error names it.
    virtual std::string FinishLoading() { return {}; }

    // Slot in the object table; Ref<T> keeps (slot, generation). 0 once the object is destroyed,
    // so that a handle made from it then is a dead one.
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    friend class SceneObject;
    // The object's Refs turn false now, though it is deleted later (a destroyed scene object
    // and its components, once the walk that destroyed them has ended).
    void ReleaseSlot();

    std::string name_;
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

// A class declared with TIDYFOLD_CLASS itself (not only through an ancestor).
template <typename T>
concept DeclaredClass = std::is_same_v<typename T::ObjectClass, std::remove_cv_t<T>>;

// The object as a T, or null when it is not one: dynamic_cast for engine objects, answered by the
// reflected types' base chain. T must declare itself with TIDYFOLD_CLASS; casting to any other
// class does not compile.
template <DeclaredClass T, typename From>
auto* ObjectCast(From* o) {
    static_assert(std::is_base_of_v<Object, From>, "ObjectCast casts engine objects");
    using Result = std::conditional_t<std::is_const_v<From>, const T, T>;
    if constexpr (std::is_base_of_v<T, From>) return static_cast<Result*>(o);  // up: nothing to test
    else return o && o->IsA(TypeOf<T>()) ? static_cast<Result*>(o) : nullptr;
}

// The table of live objects behind Ref<T>: a slot turns stale when its object is deleted.
class ObjectTable {
public:
    // Inline: every Ref dereference comes through here.
    static Object* Get(uint32_t slot, uint32_t generation) {
        if (slot >= size_) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    friend class Object;
    // A view of the table's storage, refreshed whenever it grows.
    static inline const Slot* slots_ = nullptr;
    static inline uint32_t size_ = 0;
};

}  // namespace platform
