#pragma once
// TypeKey: what the type registry knows a C++ type by, without the compiler's RTTI. It is the
// address of a slot that each type gets once per program (an inline variable template), and the
// slot holds the type's TypeInfo once the type is registered, so a lookup is one load.
#include <cstddef>
#include <type_traits>

namespace platform {

struct TypeInfo;

struct TypeSlot {
    const TypeInfo* type = nullptr;  // set once, when the type registers
};

template <typename T>
inline TypeSlot kTypeSlot{};

class TypeKey {
public:
    constexpr TypeKey() = default;  // no type
    constexpr explicit TypeKey(TypeSlot* slot) : slot_(slot) {}

    constexpr explicit operator bool() const { return slot_ != nullptr; }
    constexpr bool operator==(const TypeKey&) const = default;
    // The registered type, or null.
    const TypeInfo* type() const { return slot_ ? slot_->type : nullptr; }
    TypeSlot* slot() const { return slot_; }

private:
    TypeSlot* slot_ = nullptr;
};

template <typename T>
constexpr TypeKey KeyOf() {
    return TypeKey(&kTypeSlot<std::remove_cv_t<T>>);
}

// Aborts with a message: a type was asked for that no registration made.
[[noreturn]] void AbortNotReflected(const char* what);

// The registered description of T (aborts when T is not reflected).
template <typename T>
const TypeInfo& TypeOf() {
    const TypeInfo* t = kTypeSlot<std::remove_cv_t<T>>.type;
    if (!t) AbortNotReflected("a type asked for by TypeOf<T>()");
    return *t;
}

}  // namespace platform
