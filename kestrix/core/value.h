#pragma once
// Value<T>: an observable value. It holds a current and a previous value, passes every new value
// through an optional filter and tells its change listeners when the stored value changed.
//
// - Every set moves the old current value into the previous one, changed or not, told or not.
// - The filter (a chain; the last member's result counts) gets the value being replaced and the
//   raw new value, and what it returns is stored and compared. If the filter throws, nothing is
//   stored: both values stay as they were, so no unfiltered value ever gets in.
// - Set tells the listeners only when the value changed, SetAndForceUpdate always, and
//   SetAndDontUpdate never. Listeners get the new current value; an exception thrown by one stops
//   the later ones and reaches the caller, after the values were stored.
//
// Changed means: the previous value is not null and is not equal to the current one, or the
// previous value is null and the current one is not. Is(v) is false while the current value is
// null, whatever v is; otherwise it is the equality of the current value with v.
// T must have an equality operator (`bool operator==(const T&) const = default;` for a plain
// record); pointers and handles compare by identity through their own.
// Which values are null is told by ValueNullTest<T>: raw and smart pointers and engine handles
// (platform::Ref<T>, for which a destroyed object counts as null) when they compare equal to
// nullptr, and empty std::optional; values of other types are never null. For another type that
// can be null, specialize ValueNullTest<Type> with a `static bool IsNull(const Type&)`.
//
// The filter runs before anything is stored, so while it runs CurrentValue() still returns the
// value being replaced (the same value the filter receives as its first argument).
//
// Main thread only; a run of the listeners works on them as they stood when it began.
#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "kestrix/core/callback.h"
#include "kestrix/core/callback_chain.h"

template <class T>
struct ValueNullTest {
    static bool IsNull(const T& value) {
        if constexpr (IsOptional<T>::value) return !value.has_value();
        else if constexpr (IsHandle) return value == nullptr;
        else return false;
    }

private:
    template <class U>
    struct IsOptional : std::false_type {};
    template <class U>
    struct IsOptional<std::optional<U>> : std::true_type {};
    static constexpr bool IsHandle =
        (std::is_pointer_v<T> || std::is_member_pointer_v<T> || requires { typename T::element_type; }) &&
        requires(const T& value) {
        { value == nullptr } -> std::convertible_to<bool>;
    };
};

template <class T>
class Value {
    static_assert(std::equality_comparable<T>,
                  "Value<T> tells changes by T's equality: give T an operator== (= default for a plain record)");

public:
    using Filter = CallbackChain<T(T previousValue, T newValue)>;
    using Listener = Callback<void(T)>;

    Value() : currentValue{}, previousValue{} {}
    explicit Value(T initialValue) : currentValue(initialValue), previousValue(std::move(initialValue)) {}

    const T& CurrentValue() const { return currentValue; }
    const T& Get() const { return currentValue; }
    const T& PreviousValue() const { return previousValue; }
    const T& GetPreviousValue() const { return previousValue; }

    void AddChangeListener(const Listener& listener) { set.Add(listener); }
    void RemoveChangeListener(const Listener& listener) { set.Remove(listener); }
    // Replaces the filter (nullptr or an empty chain removes it).
    void SetFilter(Filter newFilter) { filter = std::move(newFilter); }

    void Set(T value) {
        Store(std::move(value));
        if (!set.Empty() && Changed()) set(currentValue);
    }
    void SetAndForceUpdate(T value) {
        Store(std::move(value));
        if (!set.Empty()) set(currentValue);
    }
    void SetAndDontUpdate(T value) { Store(std::move(value)); }

    bool Is(const T& value) const {
        if (IsNull(currentValue)) return false;
        return currentValue == value;
    }

private:
    static bool IsNull(const T& value) { return ValueNullTest<T>::IsNull(value); }

    void Store(T value) {
        if (!filter.Empty()) value = filter(currentValue, std::move(value));  // may throw: nothing changed yet
        previousValue = std::move(currentValue);
        currentValue = std::move(value);
    }

    bool Changed() const {
        if (!IsNull(previousValue)) return !(previousValue == currentValue);
        return !IsNull(currentValue);
    }

    CallbackChain<void(T)> set;
    Filter filter;
    T currentValue;
    T previousValue;
};
