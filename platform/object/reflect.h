#pragma once
// Builds TypeInfo descriptions from Boost.Describe. Include this only in the .cpp file that
// registers a type, after its BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_ENUM:
//
//     BOOST_DESCRIBE_STRUCT(FoldSituation, (), (startProgress, endProgress, animationName))
//     TIDYFOLD_REFLECT_RECORD(FoldSituation)
//
//     BOOST_DESCRIBE_STRUCT(Desk, (Behaviour), (placement, item))
//     TIDYFOLD_REFLECT_CLASS(Desk)
//
// Classes are engine objects (components, assets); records are plain values. Described data
// members become fields (BOOST_DESCRIBE_CLASS inside a class may list private ones too); public
// member functions with no or one argument become methods that UI events can call.
#include <array>
#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object/object.h"
#include "platform/object/type_description.h"
#include "platform/object/type_info.h"

namespace platform {
class Component;
}

namespace platform::reflect_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
concept RefType = requires {
    T::kReflectAsRef;
};
template <typename T>
concept AssetRefType = requires {
    T::kReflectAsAssetRef;
};
template <typename T>
concept EventType = requires(T& t) {
    T::kReflectAsEvent;
    t.PersistentCalls();
};

template <typename T>
void EnsureType();

// What every generic type's description starts with (NewType, type_description.h: one call
// rather than a TypeInfo built in each instantiation).
template <typename T>
TypeInfo& Basic(const char* name, TypeKind kind) {
    return NewType(name, kind, KeyOf<T>(), sizeof(T));
}

template <typename V>
const TypeInfo& SequenceType() {
    using E = typename V::value_type;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be reflected");
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& t = Basic<V>("Sequence", TypeKind::Sequence);
        t.element = KeyOf<E>();
        t.sequenceSize = [](const void* v) { return static_cast<const V*>(v)->size(); };
        t.sequenceResize = [](void* v, size_t n) { static_cast<V*>(v)->resize(n); };
        t.sequenceAt = [](void* v, size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
        return t;
    }();
    return info;
}

template <typename R>
const TypeInfo& RefTypeInfo() {
    using T = typename R::element_type;
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& t = Basic<R>("Ref", TypeKind::Ref);
        t.target = KeyOf<T>();
        t.getRef = [](const void* r) -> Object* { return static_cast<const R*>(r)->get(); };
        t.setRef = [](void* r, Object* o) {
            if (!o) {
                *static_cast<R*>(r) = R();
                return true;
            }
            T* typed = ObjectCast<T>(o);
            if (!typed) return false;
            *static_cast<R*>(r) = R(typed);
            return true;
        };
        return t;
    }();
    return info;
}

template <typename R>
const TypeInfo& AssetRefTypeInfo() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& t = Basic<R>("AssetRef", TypeKind::AssetRef);
        t.target = KeyOf<typename R::element_type>();
        t.assetPath = [](const void* r) -> const std::string& { return static_cast<const R*>(r)->path(); };
        t.setAssetPath = [](void* r, std::string path) { *static_cast<R*>(r) = R(std::move(path)); };
        t.loadAsset = [](const void* r) -> Object* { return static_cast<const R*>(r)->Load(); };
        return t;
    }();
    return info;
}

template <typename T>
const TypeInfo& EventTypeInfo() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& t = Basic<T>("Event", TypeKind::Event);
        t.eventCalls = [](void* e) -> void* { return &static_cast<T*>(e)->PersistentCalls(); };
        return t;
    }();
    return info;
}

// Registers the types that are built generically wherever they are used (sequences, refs,
// asset refs, events). Records, classes and enums register in their own .cpp file; primitives in the engine.
template <typename T>
void EnsureType() {
    if constexpr (IsVector<T>::value) {
        TypeRegistry::Add(&SequenceType<T>());
        EnsureType<typename T::value_type>();
    } else if constexpr (RefType<T>) {
        TypeRegistry::Add(&RefTypeInfo<T>());
    } else if constexpr (AssetRefType<T>) {
        TypeRegistry::Add(&AssetRefTypeInfo<T>());
    } else if constexpr (EventType<T>) {
        TypeRegistry::Add(&EventTypeInfo<T>());
    }
}

template <typename F>
struct MethodTraits;
template <typename C, typename R>
struct MethodTraits<R (C::*)()> {
    static constexpr int arity = 0;
    using Arg = void;
};
template <typename C, typename R, typename A>
struct MethodTraits<R (C::*)(A)> {
    static constexpr int arity = 1;
    using Arg = std::remove_cvref_t<A>;
};

// Owners of class fields are passed as Object*, owners of record fields as T*.
template <typename T, bool IsClass>
T* Owner(void* p) {
    if constexpr (IsClass) return static_cast<T*>(static_cast<Object*>(p));
    else return static_cast<T*>(p);
}

// The per-type part of a description is constant data (tables of names, type ids and small
// accessor functions); one shared function (type_description.cpp) turns it into a TypeInfo, so
// that each reflected field or method costs a table row rather than its own construction code.
template <typename T, typename D>
using FieldOf = std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>;

template <typename F>
constexpr auto EnsureFunction() -> void (*)() {
    if constexpr (IsVector<F>::value || RefType<F> || AssetRefType<F> || EventType<F>) return &EnsureType<F>;
    else return nullptr;
}

template <typename T, bool IsClass, typename D>
void* FieldAddress(void* owner) {
    return &(Owner<T, IsClass>(owner)->*D::pointer);
}

template <typename T, bool IsClass, template <class...> class L, typename... D>
constexpr std::array<FieldEntry, sizeof...(D)> FieldTable(L<D...>) {
    return {FieldEntry{D::name, KeyOf<FieldOf<T, D>>(), &FieldAddress<T, IsClass, D>, EnsureFunction<FieldOf<T, D>>()}...};
}

template <typename T, bool IsClass, typename D>
void InvokeMethod(void* self, const void* arg) {
    using Traits = MethodTraits<std::remove_cv_t<decltype(D::pointer)>>;
    if constexpr (Traits::arity == 0) {
        (void)arg;
        (Owner<T, IsClass>(self)->*D::pointer)();
    } else {
        (Owner<T, IsClass>(self)->*D::pointer)(*static_cast<const typename Traits::Arg*>(arg));
    }
}

template <typename Traits>
constexpr TypeKey MethodArgType() {
    if constexpr (Traits::arity == 0) return TypeKey();
    else return KeyOf<typename Traits::Arg>();
}

template <typename T, bool IsClass, template <class...> class L, typename... D>
constexpr std::array<MethodEntry, sizeof...(D)> MethodTable(L<D...>) {
    return {MethodEntry{D::name, MethodTraits<std::remove_cv_t<decltype(D::pointer)>>::arity,
                        MethodArgType<MethodTraits<std::remove_cv_t<decltype(D::pointer)>>>(),
                        &InvokeMethod<T, IsClass, D>}...};
}

// The first described base (void when none).
template <typename L>
struct FirstBaseOf {
    using type = void;
};
template <template <class...> class L, typename B0, typename... B>
struct FirstBaseOf<L<B0, B...>> {
    using type = typename B0::type;
};
template <typename T>
using FirstBase = typename FirstBaseOf<boost::describe::describe_bases<T, boost::describe::mod_public>>::type;

template <typename T, bool IsClass>
inline constexpr auto kFields = FieldTable<T, IsClass>(
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_protected |
                                             boost::describe::mod_private>{});
template <typename T, bool IsClass>
inline constexpr auto kMethods = MethodTable<T, IsClass>(
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_function>{});

template <typename E, template <class...> class L, typename... D>
constexpr std::array<EnumeratorEntry, sizeof...(D)> EnumeratorTable(L<D...>) {
    return {EnumeratorEntry{D::name, static_cast<int64_t>(D::value)}...};
}
template <typename E>
inline constexpr auto kEnumerators = EnumeratorTable<E>(boost::describe::describe_enumerators<E>{});

// Data members of every access (a class may describe private fields that it keeps in files),
// public member functions, and the first public base.
template <typename T, bool IsClass>
constexpr TypeDescription Describe(TypeKind kind) {
    TypeDescription d;
    d.kind = kind;
    d.id = KeyOf<T>();
    d.size = sizeof(T);
    d.fields = kFields<T, IsClass>.data();
    d.fieldCount = kFields<T, IsClass>.size();
    d.methods = kMethods<T, IsClass>.data();
    d.methodCount = kMethods<T, IsClass>.size();
    if constexpr (!std::is_void_v<FirstBase<T>>) d.base = KeyOf<FirstBase<T>>();
    return d;
}

template <typename T>
constexpr TypeDescription ClassDescription() {
    static_assert(DeclaredClass<T>, "a reflected class declares itself with TIDYFOLD_CLASS in its body");
    if constexpr (!std::is_same_v<T, Object>)
        static_assert(std::is_same_v<FirstBase<T>, typename T::ObjectBase>,
                      "a reflected class's description names the nearest base declared with TIDYFOLD_CLASS "
                      "(searches and casts follow it)");
    // A component whose AsInterface is ambiguous derives from an interface that declares it (a
    // pointer handler) without overriding it: an abstract class, which scene files could not create.
    if constexpr (std::is_base_of_v<Component, T>)
        static_assert(
            requires { &T::AsInterface; },
            "a component class that implements an interface overrides AsInterface to answer it "
            "(a pointer handler: `return PointerHandlersOf(this, key);`, platform/ui/event_handlers.h)");
    TypeDescription d = Describe<T, true>(TypeKind::Class);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        d.create = []() -> Object* { return new T(); };
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        d.clone = [](const Object& o) -> Object* { return new T(static_cast<const T&>(o)); };
    return d;
}

template <typename E>
inline constexpr EnumDescription kEnumDescription = {
    kEnumerators<E>.data(), kEnumerators<E>.size(),
    [](const void* e) { return static_cast<int64_t>(*static_cast<const E*>(e)); },
    [](void* e, int64_t v) { *static_cast<E*>(e) = static_cast<E>(v); }, std::is_unsigned_v<std::underlying_type_t<E>>};

template <typename E>
constexpr TypeDescription EnumTypeDescription() {
    TypeDescription d;
    d.kind = TypeKind::Enum;
    d.id = KeyOf<E>();
    d.size = sizeof(E);
    d.enumeration = &kEnumDescription<E>;
    return d;
}

// A record's base fields are reached through the record's own address, which is only right
// when the base starts there (not so for a plain base beside a polymorphic one).
template <typename T>
void CheckRecordBase(const char* name) {
    if constexpr (std::is_default_constructible_v<T>) {
        boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto B) {
            using Base = typename decltype(B)::type;
            T probe{};
            if (static_cast<const void*>(static_cast<const Base*>(&probe)) != static_cast<const void*>(&probe)) {
                std::fprintf(stderr,
                             "[error] record %s: its described base does not start at the record's "
                             "address (a plain base beside a polymorphic one); derive the "
                             "plain base from the polymorphic one instead\n",
                             ShortName(name).c_str());
                std::abort();
            }
        });
    }
}

template <typename T>
inline constexpr TypeDescription kRecordDescription = Describe<T, false>(TypeKind::Record);
template <typename T>
inline constexpr TypeDescription kClassDescription = ClassDescription<T>();
template <typename E>
inline constexpr TypeDescription kEnumTypeDescription = EnumTypeDescription<E>();

template <typename T>
bool RegisterRecord(const char* name) {
    CheckRecordBase<T>(name);
    return Register(kRecordDescription<T>, name);
}

}  // namespace platform::reflect_detail

#define TIDYFOLD_REFLECT_CAT2(a, b) a##b
#define TIDYFOLD_REFLECT_CAT(a, b) TIDYFOLD_REFLECT_CAT2(a, b)

// The registrations run from static initializers, so a program must link the files that hold
// them. The build lists each library file that registers types (tidyfold_reflected_units in
// cmake/sources.cmake): such a file gets a unit name and defines the anchor below, and the
// library's list of anchors, which every program is made to link, keeps those files in. A
// library file the list missed (the registration is new since cmake last ran) stops here.
#if defined(TIDYFOLD_REFLECT_UNIT)
extern "C" void TIDYFOLD_REFLECT_CAT(tidyfold_reflected_, TIDYFOLD_REFLECT_UNIT)() {}
#define TIDYFOLD_REFLECT_LISTED 1
#elif !defined(TIDYFOLD_REFLECT_LISTED)
#define TIDYFOLD_REFLECT_LISTED 1  // a program's own file: always linked
#endif

// `registered` registers the type and is true.
#define TIDYFOLD_REFLECT_REGISTER(registered)                                                                             \
    static_assert(TIDYFOLD_REFLECT_LISTED, "this file registers types but the build does not list it yet: re-run cmake"); \
    namespace {                                                                                                           \
    [[maybe_unused]] const bool TIDYFOLD_REFLECT_CAT(tidyfold_reflected_, __LINE__) = (registered);                       \
    }

#define TIDYFOLD_REFLECT_RECORD(T) TIDYFOLD_REFLECT_REGISTER(::platform::reflect_detail::RegisterRecord<T>(#T))
#define TIDYFOLD_REFLECT_CLASS(T) \
    TIDYFOLD_REFLECT_REGISTER(::platform::reflect_detail::Register(::platform::reflect_detail::kClassDescription<T>, #T))
#define TIDYFOLD_REFLECT_ENUM(E) \
    TIDYFOLD_REFLECT_REGISTER(::platform::reflect_detail::Register(::platform::reflect_detail::kEnumTypeDescription<E>, #E))
