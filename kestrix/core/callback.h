#pragma once
// Callback<R(Args...)>: one member of a callback chain (callback_chain.h), comparable so that a
// chain can find it again when it is removed.
//
// What counts as "the same callback":
// - a plain function: every Callback made from the same function address is the same callback
//   (`Callback<void()>(&OnStart) == Callback<void()>(&OnStart)`);
// - a member function bound to an object: the same object and the same member function
//   (`Callback<void()>(player, &Player::OnStart)`); the object is not owned, so the subscriber
//   removes itself before it dies;
// - a lambda or any other function object: each Callback made from it is a new handle, and only
//   that handle and its copies are the same callback. Keep the handle to unsubscribe later:
//       Callback<void()> onStart = [this] { ... };
//       activity.AddStartListener(onStart);  ...  activity.RemoveStartListener(onStart);
//   Passing a lambda straight to an Add operation subscribes it for good.
// An empty Callback (default, nullptr, a null function pointer or an empty std::function) equals
// only other empty ones; chains ignore it.
//
// Arguments are handed to the target exactly as the signature says; signatures with rvalue
// reference parameters are not supported because every member of a chain gets the same arguments.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/object/type_key.h"

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "every member of a chain receives the same arguments; take them by value or by reference");

public:
    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT: implicit, like a null function

    // A plain function or a function object (see the header comment for identity).
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Callback> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        Callback(F&& function) {  // NOLINT: implicit, so that chains accept functions and lambdas
        using Function = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Function>) {
            if (function != nullptr) target_ = std::make_shared<const KeyedTarget<Function, Function>>(function, function);
        } else if constexpr (IsStdFunction<Function>::value) {
            if (function) target_ = std::make_shared<const HandleTarget<Function>>(std::forward<F>(function));
        } else {
            target_ = std::make_shared<const HandleTarget<Function>>(std::forward<F>(function));
        }
    }

    // A member function bound to an object.
    template <class Object, class Class>
    requires std::derived_from<Object, Class> Callback(Object& object, R (Class::*method)(Args...))
        : Callback(BindMember(static_cast<Class*>(&object), method)) {}
    template <class Object, class Class>
    requires std::derived_from<Object, Class> Callback(const Object& object, R (Class::*method)(Args...) const)
        : Callback(BindMember(static_cast<const Class*>(&object), method)) {}

    explicit operator bool() const { return target_ != nullptr; }

    // Calls the target; calling an empty Callback throws std::bad_function_call.
    R operator()(Args... args) const {
        if (!target_) throw std::bad_function_call();
        return target_->Invoke(args...);
    }

    friend bool operator==(const Callback& a, const Callback& b) {
        if (a.target_ == b.target_) return true;
        return a.target_ && b.target_ && a.target_->SameAs(*b.target_);
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Target {
        virtual ~Target() = default;
        virtual R Invoke(Args... args) const = 0;
        virtual bool SameAs(const Target& other) const = 0;
        // A tag of the target's class (KeyedTarget's: the key of its own type), so SameAs can tell
        // a target of its own class without RTTI.
        virtual platform::TypeKey Kind() const { return {}; }
    };

    // A target whose identity is a comparable key (function address, object and member function).
    template <class Key, class Function>
    struct KeyedTarget final : Target {
        KeyedTarget(Key k, Function f) : key(std::move(k)), function(std::move(f)) {}
        R Invoke(Args... args) const override { return Call(function, args...); }
        bool SameAs(const Target& other) const override {
            return other.Kind() == Kind() && static_cast<const KeyedTarget&>(other).key == key;
        }
        platform::TypeKey Kind() const override { return platform::KeyOf<KeyedTarget>(); }
        Key key;
        Function function;
    };

    // A function object: its identity is the handle made for it.
    template <class Function>
    struct HandleTarget final : Target {
        template <class F>
        explicit HandleTarget(F&& f) : function(std::forward<F>(f)) {}
        R Invoke(Args... args) const override { return Call(function, args...); }
        bool SameAs(const Target& other) const override { return this == &other; }
        mutable Function function;  // mutable lambdas keep their state across calls
    };

    template <class Function>
    static R Call(Function& function, Args&... args) {
        if constexpr (std::is_void_v<R>) std::invoke(function, std::forward<Args>(args)...);
        else return std::invoke(function, std::forward<Args>(args)...);
    }

    template <class Object, class Method>
    struct BoundMember {
        Object* object;
        Method method;
        R operator()(Args... args) const { return std::invoke(method, object, std::forward<Args>(args)...); }
    };
    template <class Object, class Method>
    static Callback BindMember(Object* object, Method method) {
        Callback callback;
        if (method == nullptr) return callback;
        using Key = std::pair<Object*, Method>;
        callback.target_ = std::make_shared<const KeyedTarget<Key, BoundMember<Object, Method>>>(
            Key{object, method}, BoundMember<Object, Method>{object, method});
        return callback;
    }

    std::shared_ptr<const Target> target_;
};
