#pragma once
// Ref<T>: a weak handle to an engine object. It tests false when null and once its object has
// been destroyed (the existence test); dereferencing a dead Ref logs an error and aborts.
#include <cstddef>
#include <type_traits>

#include "platform/object/object.h"

namespace platform {

[[noreturn]] void DeadRefAbort(TypeKey type);

template <typename T>
class Ref {
public:
    static constexpr bool kReflectAsRef = true;
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit, like a pointer
        if (object) {
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The object, or null when absent or destroyed.
    T* get() const { return slot_ ? static_cast<T*>(ObjectTable::Get(slot_, generation_)) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) DeadRefAbort(KeyOf<T>());
        return *p;
    }

    // The same object seen as another type, or null when it is not one.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(ObjectCast<U>(get()));
    }

    // Identity: two handles to the same object slot. A dead handle equals only handles to the same
    // dead object; compare with nullptr for the existence test instead.
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return slot_ == o.slot_ && generation_ == o.generation_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

private:
    template <typename U>
    friend class Ref;
    uint32_t slot_ = 0, generation_ = 0;
};

}  // namespace platform
